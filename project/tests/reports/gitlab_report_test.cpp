#include <gtest/gtest.h>

#include "project/reports/check_report_formatter.hpp"
#include "project/reports/gitlab_report.hpp"
#include "testing/json_inspection.hpp"
#include "project/tests/reports/report_fixtures.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;

TEST(GitLabReport, IssuesFingerprintsAndSeverities) {
  ProjectCheckReport report({judged("c", {error("r", "n", "m", "never written"), warning("r", "n", "m2")}),
                             judged("d", {error("r", "", "m")}), entry("web-home", "unavailable"),
                             entry("broken", "fail")});
  InspectedJson issues(CheckReportFormatter::formatGitLab(report, false));
  ASSERT_EQ(issues.count(""), 4u);
  EXPECT_EQ(issues.text("/0"),
            R"({"check_name":"quorbelui/r","description":"[c] n: m","fingerprint":"c:r:n",)"
            R"("location":{"lines":{"begin":1},"path":".quorbelui/checks.json"},"severity":"critical"})");
  EXPECT_EQ(issues.text("/1/fingerprint"), R"("c:r:n")");
  EXPECT_EQ(issues.text("/1/severity"), R"("major")");
  EXPECT_EQ(issues.text("/2/description"), R"("[d] : m")");
  EXPECT_EQ(issues.text("/2/fingerprint"), R"("d:r:")");
  EXPECT_EQ(issues.text("/3/description"), R"("[web-home] Target could not be verified.")");
  EXPECT_EQ(issues.text("/3/fingerprint"), R"("web-home:unavailable")");
  EXPECT_EQ(issues.text("/3/check_name"), R"("quorbelui/unavailable")");
  EXPECT_EQ(render(ProjectCheckReport("unavailable", {}, "x"), CheckReportFormat::gitlab), "[]\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
