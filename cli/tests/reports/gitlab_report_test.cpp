#include <gtest/gtest.h>

#include "cli/reports/gitlab_report.hpp"
#include "cli/reports/check_report_formatter.hpp"
#include "cli/tests/reports/report_fixtures.hpp"

namespace quorbelui::cli {
namespace {

using namespace testing;
using foundation::Json;

TEST(GitLabReport, IssuesFingerprintsAndSeverities) {
  ProjectCheckReport report({judged("c", {error("r", "n", "m", "never written"), warning("r", "n", "m2")}),
                             judged("d", {error("r", "", "m")}), entry("web-home", "unavailable"),
                             entry("broken", "fail")});
  Json issues = foundation::parseJson(CheckReportFormatter::formatGitLab(report, false));
  ASSERT_EQ(issues.size(), 4u);
  EXPECT_EQ(issues[0], (Json{{"description", "[c] n: m"},
                             {"check_name", "quorbelui/r"},
                             {"fingerprint", "c:r:n"},
                             {"severity", "critical"},
                             {"location", {{"path", ".quorbelui/checks.json"}, {"lines", {{"begin", 1}}}}}}));
  EXPECT_EQ(issues[1]["fingerprint"], "c:r:n");
  EXPECT_EQ(issues[1]["severity"], "major");
  EXPECT_EQ(issues[2]["description"], "[d] : m");
  EXPECT_EQ(issues[2]["fingerprint"], "d:r:");
  EXPECT_EQ(issues[3]["description"], "[web-home] Target could not be verified.");
  EXPECT_EQ(issues[3]["fingerprint"], "web-home:unavailable");
  EXPECT_EQ(issues[3]["check_name"], "quorbelui/unavailable");
  EXPECT_EQ(render(ProjectCheckReport("unavailable", {}, "x"), CheckReportFormat::gitlab), "[]\n");
}

}  // namespace
}  // namespace quorbelui::cli
