#include "project/checks/project_checks.hpp"

#include <gtest/gtest.h>

#include "testing/json_inspection.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::jsonText;
using testing::readText;

TEST(ProjectChecksCheck, JsonFormWritesOnlyPresentFieldsAndReadsNullAsAbsent) {
  ProjectChecks::Check check;
  check.name = "home";
  check.kind = "web";
  check.url = "https://example.com/";
  check.width = 1280;
  check.height = 800;
  check.matrix = true;
  EXPECT_EQ(jsonText(check),
            R"({"height":800,"kind":"web","matrix":true,"name":"home","url":"https://example.com/","width":1280})");
  EXPECT_EQ(jsonText(readText(jsonText(check), projectCheckFromJson)), jsonText(check));

  ProjectChecks::Check live =
      readText(R"({"name": "n", "kind": "live", "pid": 42, "surface": null, "reducedMotion": null, "other": 5})",
               projectCheckFromJson);
  EXPECT_EQ(live.pid, 42);
  EXPECT_EQ(live.surface, std::nullopt);
  EXPECT_EQ(live.reducedMotion, std::nullopt);
  EXPECT_EQ(jsonText(ProjectChecks{{live}}), R"({"checks":[{"kind":"live","name":"n","pid":42}]})");
}

TEST(ProjectChecksCheck, TypedReadingRefusesWrongTypes) {
  for (const char* text :
       {R"({"kind": "web"})", R"({"name": "n", "kind": 3})", R"({"name": "n", "kind": "live", "pid": 2147483648})",
        R"({"name": "n", "kind": "web", "width": 1.5})", R"({"name": "n", "kind": "web", "matrix": "yes"})",
        R"({"name": "n", "kind": "web", "url": 7})"}) {
    EXPECT_THROW(readText(text, projectCheckFromJson), foundation::JsonError) << text;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
