#include <gtest/gtest.h>

#include "project/reports/agent_brief_report.hpp"
#include "project/reports/check_report_formatter.hpp"
#include "project/tests/reports/report_fixtures.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;

TEST(AgentBrief, ErrorsBeforeWarningsAndOnlyChecksNeedingAttention) {
  ProjectCheckReport report({judged("clean", {}), judged("a", {warning("w", "n1", "m1"), error("e", "n2", "m2", "")}),
                             entry("gone", "unavailable"), entry("broken", "fail")});
  EXPECT_EQ(CheckReportFormatter::formatAgentBrief(report, 5500),
            "QuorbelUI Agent Repair Brief | status=UNAVAILABLE | checks=1/4 | errors=1 | warnings=1\n"
            "Fix the failing checks below using exact nodeIDs, overlap/clipping geometry, and contrast hexes:\n"
            "- [a] ERROR [e] node=`n2`: m2 | fix: \n"
            "- [a] WARNING [w] node=`n1`: m1\n"
            "- [gone] UNAVAILABLE: Target could not be verified.\n");
  EXPECT_EQ(render(report, CheckReportFormat::agentBrief), CheckReportFormatter::formatAgentBrief(report, 5500));
}

TEST(AgentBrief, BudgetDropsLinesThatDoNotFitAndCountsThem) {
  std::vector<Finding> findings;
  for (int i = 0; i < 200; ++i) findings.push_back(error("r", "n" + std::to_string(i), std::string(40, 'x')));
  findings.push_back(error("long", "n", std::string(6000, 'y')));
  findings.push_back(error("s", "", ""));
  ProjectCheckReport report({judged("c", findings)});
  std::string brief = CheckReportFormatter::formatAgentBrief(report, 5500);
  std::string omission = "... (+";
  std::size_t at = brief.rfind(omission);
  ASSERT_NE(at, std::string::npos);
  // Everything before the omission line stays within the budget less the reserve.
  EXPECT_LE(foundation::graphemeCount(brief.substr(0, at - 1)), 5380u);
  EXPECT_GT(foundation::graphemeCount(brief.substr(0, at - 1)), 5300u);
  // The short last line fits after the long one was dropped.
  EXPECT_NE(brief.find("- [c] ERROR [s] node=``: \n... (+"), std::string::npos) << brief.substr(at - 200);
  std::size_t kept = 0;
  for (std::size_t p = brief.find("- [c]"); p != std::string::npos; p = brief.find("- [c]", p + 1)) ++kept;
  EXPECT_EQ(brief.substr(at), "... (+" + std::to_string(202 - kept) +
                                  " additional finding(s) omitted to stay under 1.5k tokens; run `quorbelui check "
                                  "--format json` for full details)\n");
}

TEST(AgentBrief, CountsGraphemesNotBytes) {
  // Each emoji line is 8 graphemes but 20 bytes; with a limit of 120 + the
  // fixed lines' length + 9 exactly one fits.
  ProjectCheckReport report({judged("c", {error("r", "n", "\U0001F600")})});
  std::string fixed = CheckReportFormatter::formatAgentBrief(report, 0);
  std::size_t header = foundation::graphemeCount(fixed.substr(0, fixed.find("... (+") - 1));
  std::string line = "- [c] ERROR [r] node=`n`: \U0001F600";
  std::size_t budget = 120 + header + 1 + foundation::graphemeCount(line);
  EXPECT_NE(CheckReportFormatter::formatAgentBrief(report, budget).find(line), std::string::npos);
  EXPECT_EQ(CheckReportFormatter::formatAgentBrief(report, budget - 1).find(line), std::string::npos);
}

TEST(AgentBrief, NothingToRepairAndReportErrorLine) {
  EXPECT_EQ(CheckReportFormatter::formatAgentBrief(ProjectCheckReport({judged("ok", {})}), 5500),
            "QuorbelUI Agent Repair Brief | status=PASS | checks=1/1 | errors=0 | warnings=0\n"
            "All declared checks passed with zero layout, overlap, clipping, or contrast findings.\n");
  EXPECT_EQ(CheckReportFormatter::formatAgentBrief(ProjectCheckReport("pass", {}, ""), 5500),
            "QuorbelUI Agent Repair Brief | status=PASS | checks=0/0 | errors=0 | warnings=0\n"
            "All declared checks passed with zero layout, overlap, clipping, or contrast findings.\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
