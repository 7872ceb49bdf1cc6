#include "cli/project/project_checks.hpp"

#include <gtest/gtest.h>

namespace quorbelui::cli {
namespace {

using foundation::Json;

TEST(ProjectChecksCheck, JsonFormWritesOnlyPresentFieldsAndReadsNullAsAbsent) {
  ProjectChecks::Check check;
  check.name = "home";
  check.kind = "web";
  check.url = "https://example.com/";
  check.width = 1280;
  check.height = 800;
  check.matrix = true;
  EXPECT_EQ(foundation::writeJsonText(toJson(check)),
            R"({"height":800,"kind":"web","matrix":true,"name":"home","url":"https://example.com/","width":1280})");
  EXPECT_EQ(toJson(projectCheckFromJson(toJson(check))), toJson(check));

  Json withNulls = foundation::parseJson(
      R"({"name": "n", "kind": "live", "pid": 42, "surface": null, "reducedMotion": null, "other": 5})");
  ProjectChecks::Check live = projectCheckFromJson(withNulls);
  EXPECT_EQ(live.pid, 42);
  EXPECT_EQ(live.surface, std::nullopt);
  EXPECT_EQ(live.reducedMotion, std::nullopt);
  EXPECT_EQ(toJson(ProjectChecks{{live}}), (Json{{"checks", {{{"name", "n"}, {"kind", "live"}, {"pid", 42}}}}}));
}

TEST(ProjectChecksCheck, TypedReadingRefusesWrongTypes) {
  for (const char* text : {R"({"kind": "web"})", R"({"name": "n", "kind": 3})",
                           R"({"name": "n", "kind": "live", "pid": 2147483648})",
                           R"({"name": "n", "kind": "web", "width": 1.5})",
                           R"({"name": "n", "kind": "web", "matrix": "yes"})",
                           R"({"name": "n", "kind": "web", "url": 7})"}) {
    EXPECT_THROW(projectCheckFromJson(foundation::parseJson(text)), foundation::JsonError) << text;
  }
}

}  // namespace
}  // namespace quorbelui::cli
