#include <gtest/gtest.h>

#include "project/checks/project_check_report.hpp"
#include "testing/json_inspection.hpp"
#include "project/tests/reports/report_fixtures.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;
using foundation::jsonText;
using testing::readText;

TEST(ProjectCheckReport, StatusDerivedFromEntries) {
  struct Case {
    std::vector<std::string> statuses;
    std::string expected;
  };
  for (const Case& c : {Case{{}, "unavailable"}, Case{{"pass", "fail", "unavailable"}, "unavailable"},
                        Case{{"pass", "fail"}, "fail"}, Case{{"pass", "pass"}, "pass"},
                        Case{{"pass", "PASSED"}, "unavailable"}, Case{{"fail", "skipped"}, "unavailable"}}) {
    std::vector<ProjectCheckReport::Entry> entries;
    for (const auto& status : c.statuses) entries.push_back(entry("c" + std::to_string(entries.size()), status));
    ProjectCheckReport report(entries);
    EXPECT_EQ(report.status, c.expected);
    EXPECT_EQ(report.error, std::nullopt);
    EXPECT_EQ(report.checks.size(), c.statuses.size());
  }
}

TEST(ProjectCheckReport, UnavailableCopyKeepsEntriesAndLeavesTheOriginal) {
  ProjectCheckReport report({entry("a", "pass"), entry("b", "pass"), entry("c", "pass")});
  ProjectCheckReport copy = report.unavailable("browser clean-up failed");
  EXPECT_EQ(copy.status, "unavailable");
  EXPECT_EQ(copy.error, "browser clean-up failed");
  EXPECT_EQ(copy.checks.size(), 3u);
  EXPECT_EQ(report.status, "pass");
  EXPECT_EQ(report.error, std::nullopt);
}

TEST(ProjectCheckReport, JsonFormReadsBackAndKeepsUnknownStatuses) {
  ProjectCheckReport report({judged("a", {error("r", "n", "m", "s")}), entry("b", "unavailable", "why")});
  std::string text = jsonText(report);
  EXPECT_TRUE(text.ends_with(R"(],"status":"unavailable"})")) << text;
  EXPECT_EQ(jsonText(report.checks[1]), R"({"error":"why","name":"b","status":"unavailable"})");
  ProjectCheckReport again = readProjectCheckReport(text);
  EXPECT_EQ(jsonText(again), text);
  EXPECT_EQ(again.checks[0].quorbel->findings, report.checks[0].quorbel->findings);

  ProjectCheckReport odd = readProjectCheckReport(
      R"({"status": "PASSED", "checks": [{"name": "x", "status": "weird", "quorbel": null, "error": null}], "error": null})");
  EXPECT_EQ(odd.status, "PASSED");
  EXPECT_EQ(odd.checks[0].status, "weird");
  EXPECT_EQ(odd.checks[0].quorbel, std::nullopt);
  EXPECT_EQ(odd.error, std::nullopt);
}

TEST(ProjectCheckReport, ReadingFailsOnMissingOrMistypedMembers) {
  for (const char* text : {R"({"checks": []})", R"({"status": "pass"})", R"({"status": 1, "checks": []})",
                           R"({"status": "pass", "checks": [{"name": "x"}]})",
                           R"({"status": "pass", "checks": [{"name": "x", "status": "pass", "quorbel": {}}]})"}) {
    EXPECT_THROW(readProjectCheckReport(text), foundation::JsonError) << text;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
