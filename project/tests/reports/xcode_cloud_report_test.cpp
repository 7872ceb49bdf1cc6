#include <gtest/gtest.h>

#include "project/reports/check_report_formatter.hpp"
#include "project/reports/xcode_cloud_report.hpp"
#include "project/tests/reports/report_fixtures.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;

TEST(XcodeCloudReport, DiagnosticsAndSummary) {
  ProjectCheckReport report(
      {judged("a", {error("r", "n", "m", "not shown"), warning("w", "", "line\r\nbreak")}), entry("b", "unavailable")});
  EXPECT_EQ(CheckReportFormatter::formatXcodeCloud(report),
            ".quorbelui/checks.json:1: error: [a] [r] node=n: m\n"
            ".quorbelui/checks.json:1: warning: [a] [w] node=: line break\n"
            ".quorbelui/checks.json:1: warning: [b] unavailable: Target could not be verified.\n"
            ".quorbelui/checks.json:1: note: QuorbelUI status=unavailable checks=0/2\n");
  EXPECT_EQ(CheckReportFormatter::formatXcodeCloud(ProjectCheckReport("unavailable", {}, "ignored")),
            ".quorbelui/checks.json:1: note: QuorbelUI status=unavailable checks=0/0\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
