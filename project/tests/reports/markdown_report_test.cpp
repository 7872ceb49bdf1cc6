#include <gtest/gtest.h>

#include "project/reports/check_report_formatter.hpp"
#include "project/reports/markdown_report.hpp"
#include "project/tests/reports/report_fixtures.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace testing;
using Entry = ProjectCheckReport::Entry;

ProjectCheckReport markdownCases() {
  Entry piped = entry("x|y\r\nz\nw\rv", "fail");
  return ProjectCheckReport({piped, judged("warned", {warning("w1", "n1", "first"), warning("w2", "n2", "second")}),
                             entry("gone", "unavailable")});
}

TEST(MarkdownReport, TableRowsAndCitedFindings) {
  EXPECT_EQ(render(markdownCases(), CheckReportFormat::markdown),
            "### QuorbelUI Check — `UNAVAILABLE`\n\n"
            "Checks: **3** · Passed: **1** · Failed: **1** · Unavailable: **1**\n\n"
            "| Check | Status | Errors | Warnings | Top Finding |\n"
            "| --- | --- | ---: | ---: | --- |\n"
            "| `x\\|y z w v` | `FAIL` | 0 | 0 | — |\n"
            "| `warned` | `PASS` | 0 | 2 | `w1` on `n1` |\n"
            "| `gone` | `UNAVAILABLE` | 0 | 0 | Unavailable |\n\n"
            "#### Cited Findings\n"
            "- **`gone`** (`unavailable`): Declared target could not be verified.\n");
}

TEST(MarkdownReport, EmptyReportShowsItsErrorInPlaceOfTheTable) {
  std::string heading =
      "### QuorbelUI Check — `UNAVAILABLE`\n\n"
      "Checks: **0** · Passed: **0** · Failed: **0** · Unavailable: **0**\n\n";
  EXPECT_EQ(render(ProjectCheckReport("unavailable", {}, "x|y"), CheckReportFormat::markdown),
            heading + "> **Unavailable:** x\\|y\n");
  EXPECT_EQ(render(ProjectCheckReport("unavailable", {}, std::nullopt), CheckReportFormat::markdown),
            heading + "| Check | Status | Errors | Warnings | Top Finding |\n| --- | --- | ---: | ---: | --- |\n");
}

TEST(MarkdownReport, QuotedLineBreaksNeverStartALine) {
  ProjectCheckReport report({judged("c\n#### injected", {error("r", "n\r- item", "one\r\ntwo\rthree", "s\nt")})});
  std::string text = render(report, CheckReportFormat::markdown);
  EXPECT_NE(text.find("- **`c #### injected`** `[r]` on `n - item`: one two three — _fix:_ s t\n"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("\n#### injected"), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
