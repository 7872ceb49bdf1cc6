// The writers' own rules, on small reports built for each case.

#include <gtest/gtest.h>

#include "cli/reports/check_report_formatter.hpp"
#include "cli/tests/json_inspection.hpp"
#include "cli/tests/reports/report_fixtures.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace {

using namespace testing;
using Entry = ProjectCheckReport::Entry;

std::string render(const ProjectCheckReport& report, CheckReportFormat format, bool pretty = false) {
  return CheckReportFormatter::format(report, format, pretty);
}

InspectedJson sarif(const ProjectCheckReport& report) { return InspectedJson(render(report, CheckReportFormat::sarif)); }

TEST(CheckReportFormat, ParsesOnlyExactRawValues) {
  EXPECT_EQ(checkReportFormatFromText("agent-brief"), CheckReportFormat::agentBrief);
  EXPECT_EQ(checkReportFormatFromText("xcode-cloud"), CheckReportFormat::xcodeCloud);
  for (const char* text : {"agentBrief", "Markdown", "xcode_cloud", "JSON", " json", ""})
    EXPECT_EQ(checkReportFormatFromText(text), std::nullopt) << text;
  std::string names;
  for (CheckReportFormat format : allCheckReportFormats) {
    names += std::string(rawValue(format)) + " ";
    EXPECT_EQ(checkReportFormatFromText(rawValue(format)), format);
  }
  EXPECT_EQ(names, "json sarif junit github markdown agent-brief gitlab buildkite xcode-cloud ");
}

TEST(SarifReport, RulesAreSortedAndKeepTheLevelOfTheirFirstFinding) {
  ProjectCheckReport report({judged("a", {warning("truncation", "t", "cut"), warning("tap-target", "x", "small")}),
                             judged("b", {error("tap-target", "y", "tiny"), error("low-contrast", "z", "faint")}),
                             entry("c", "unavailable"), entry("d", "unavailable", "gone")});
  InspectedJson log = sarif(report);
  const std::string rules = "/runs/0/tool/driver/rules";
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < log.count(rules); ++i) ids.push_back(log.text(rules + "/" + std::to_string(i) + "/id"));
  EXPECT_EQ(ids, (std::vector<std::string>{R"("low-contrast")", R"("quorbelui-unavailable")", R"("tap-target")",
                                           R"("truncation")"}));
  EXPECT_EQ(log.text(rules + "/2/defaultConfiguration/level"), R"("warning")");
  EXPECT_EQ(log.text(rules + "/2/shortDescription/text"), R"("QuorbelUI rule 'tap-target'")");
  EXPECT_EQ(log.text(rules + "/1/shortDescription/text"), R"("QuorbelUI check could not produce a quorbel")");
  ASSERT_EQ(log.count("/runs/0/results"), 6u);
  EXPECT_EQ(log.text("/runs/0/results/1/level"), R"("warning")");
  EXPECT_EQ(log.text("/runs/0/results/2/level"), R"("error")");
  EXPECT_EQ(log.text("/runs/0/results/4/message/text"), R"("c: Declared target could not be verified.")");
  EXPECT_EQ(log.text("/runs/0/results/5/message/text"), R"("d: gone")");
  EXPECT_EQ(log.text("/runs/0/results/5/properties"), R"({"check":"d","status":"unavailable"})");
}

TEST(SarifReport, SuggestionsAndEmptyNodeIds) {
  InspectedJson log = sarif(ProjectCheckReport(
      {judged("c", {error("r", "", "m", ""), error("r", "n", "m", "fix it"), error("r", "n", "m")})}));
  EXPECT_EQ(log.text("/runs/0/results/0/message/text"), R"("[c] : m")");
  EXPECT_EQ(log.text("/runs/0/results/0/properties/suggestion"), R"("")");
  EXPECT_EQ(log.text("/runs/0/results/0/locations/0/logicalLocations/0/fullyQualifiedName"), R"("c::")");
  EXPECT_EQ(log.text("/runs/0/results/1/message/text"), "\"[c] n: m (fix: fix it)\"");
  EXPECT_EQ(log.text("/runs/0/results/2/properties/suggestion"), "<none>");
  EXPECT_EQ(log.text("/runs/0/results/2/properties/scenario"), R"("demo")");
}

TEST(SarifReport, OnlyAnEmptyUnavailableReportGetsAProjectResult) {
  ProjectCheckReport unavailable("unavailable", {}, std::nullopt);
  InspectedJson log = sarif(unavailable);
  ASSERT_EQ(log.count("/runs/0/results"), 1u);
  EXPECT_EQ(log.text("/runs/0/results/0/message/text"), R"("Declared target could not be verified.")");
  EXPECT_EQ(log.text("/runs/0/results/0/properties"), R"({"status":"unavailable"})");

  ProjectCheckReport withChecks("unavailable", {judged("ok", {})}, "broke");
  EXPECT_EQ(sarif(withChecks).text("/runs/0/results"), "[]");
  // An unavailable entry's quorbel is not read.
  Entry both = judged("x", {error("r", "n", "m")});
  both.status = "unavailable";
  EXPECT_EQ(sarif(ProjectCheckReport({both})).count("/runs/0/results"), 1u);
}

TEST(SarifReport, CompactIsOneLineAndPrettyIsIndented) {
  ProjectCheckReport report({judged("a", {error("r", "n", "m")})});
  std::string compact = render(report, CheckReportFormat::sarif, false);
  std::string pretty = render(report, CheckReportFormat::sarif, true);
  EXPECT_EQ(compact.find('\n'), compact.size() - 1);
  EXPECT_TRUE(compact.starts_with("{\"$schema\":"));
  EXPECT_TRUE(pretty.starts_with("{\n  \"$schema\": "));
  EXPECT_EQ(InspectedJson(pretty).text(""), compact.substr(0, compact.size() - 1));
}

TEST(JUnitReport, CountsFailuresAndErrorsAndListsOnlyErrorFindings) {
  ProjectCheckReport report({entry("a", "pass"),
                             judged("b", {warning("w", "n", "ignored"), error("contrast", "btn", "low", "darker")}),
                             entry("c", "unavailable"), entry("d", "fail"), entry("e", "skipped")});
  std::string xml = render(report, CheckReportFormat::junit);
  EXPECT_NE(xml.find("<testsuites tests=\"5\" failures=\"2\" errors=\"1\">\n"
                     "  <testsuite name=\"quorbelui\" tests=\"5\" failures=\"2\" errors=\"1\">\n"
                     "    <testcase classname=\"quorbelui\" name=\"a\"/>\n"
                     "    <testcase classname=\"quorbelui\" name=\"b\">\n"
                     "      <failure type=\"quorbelui-fail\" message=\"[contrast] btn: low\">"
                     "[contrast] btn: low -&gt; darker</failure>\n"
                     "    </testcase>\n"
                     "    <testcase classname=\"quorbelui\" name=\"c\">\n"
                     "      <error type=\"quorbelui-unavailable\" message=\"Declared target could not be verified.\">"
                     "Declared target could not be verified.</error>\n"
                     "    </testcase>\n"
                     "    <testcase classname=\"quorbelui\" name=\"d\">\n"
                     "      <failure type=\"quorbelui-fail\" message=\"QuorbelUI check failed\"></failure>\n"
                     "    </testcase>\n"
                     "    <testcase classname=\"quorbelui\" name=\"e\"/>\n"
                     "  </testsuite>\n</testsuites>\n"),
            std::string::npos)
      << xml;
}

TEST(JUnitReport, EscapesMarkupAndReplacesCharactersXmlForbids) {
  std::string name = std::string("a&<\"'>") + "\x01\x0b\x1f" + "\xEF\xBF\xBE" + "\xff" + "\t\n";
  std::string xml = render(ProjectCheckReport({entry(name, "pass")}), CheckReportFormat::junit);
  EXPECT_NE(xml.find("name=\"a&amp;&lt;&quot;&apos;&gt;\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\t\n\"/>"),
            std::string::npos)
      << xml;
}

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
  std::string heading = "### QuorbelUI Check — `UNAVAILABLE`\n\n"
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

TEST(BuildkiteReport, StyleAndTheMarkdownBodyUnchanged) {
  struct Case {
    std::string status;
    std::string style;
  };
  for (const Case& c : {Case{"pass", "success"}, Case{"fail", "error"}, Case{"unavailable", "warning"},
                        Case{"other", "warning"}}) {
    ProjectCheckReport report(c.status, {entry("a", c.status)}, std::nullopt);
    std::string text = CheckReportFormatter::formatBuildkite(report);
    std::string head = "<!-- buildkite-annotation-style: " + c.style + " -->\n### QuorbelUI Verification (`" +
                       foundation::toUpperCase(c.status) + "`)\n\n";
    ASSERT_TRUE(text.starts_with(head)) << text;
    EXPECT_EQ(text.substr(head.size()), render(report, CheckReportFormat::markdown));
    EXPECT_EQ(render(report, CheckReportFormat::buildkite), text);
  }
}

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

TEST(GitHubReport, EscapesTitlesAndDataByTheirOwnRules) {
  ProjectCheckReport report({judged("a:b,c", {error("r:1", "n", "50% done: a,b\r\nnext %0A", "s"),
                                              warning("w", "n", "m", "")}),
                             entry("u\n::x", "unavailable")});
  EXPECT_EQ(render(report, CheckReportFormat::github),
            "::error title=QuorbelUI [a%3Ab%2Cc] r%3A1::n: 50%25 done: a,b%0D%0Anext %250A — s\n"
            "::warning title=QuorbelUI [a%3Ab%2Cc] w::n: m\n"
            "::error title=QuorbelUI [u%0A%3A%3Ax] unavailable::Declared target could not be verified.\n"
            "::notice title=QuorbelUI Summary::status=UNAVAILABLE checks=2 passed=0 failed=1 unavailable=1\n");
}

TEST(GitHubReport, EmptyReports) {
  EXPECT_EQ(render(ProjectCheckReport("pass", {}, std::nullopt), CheckReportFormat::github),
            "::notice title=QuorbelUI Summary::status=PASS checks=0 passed=0 failed=0 unavailable=0\n");
  EXPECT_EQ(render(ProjectCheckReport("unavailable", {}, "no\nfile"), CheckReportFormat::github),
            "::error title=QuorbelUI unavailable::no%0Afile\n");
  // A status read from outside cannot start a command line of its own.
  EXPECT_EQ(render(ProjectCheckReport("x\n::error::y", {}, std::nullopt), CheckReportFormat::github),
            "::notice title=QuorbelUI Summary::status=X%0A::ERROR::Y checks=0 passed=0 failed=0 unavailable=0\n");
}

TEST(XcodeCloudReport, DiagnosticsAndSummary) {
  ProjectCheckReport report({judged("a", {error("r", "n", "m", "not shown"), warning("w", "", "line\r\nbreak")}),
                             entry("b", "unavailable")});
  EXPECT_EQ(CheckReportFormatter::formatXcodeCloud(report),
            ".quorbelui/checks.json:1: error: [a] [r] node=n: m\n"
            ".quorbelui/checks.json:1: warning: [a] [w] node=: line break\n"
            ".quorbelui/checks.json:1: warning: [b] unavailable: Target could not be verified.\n"
            ".quorbelui/checks.json:1: note: QuorbelUI status=unavailable checks=0/2\n");
  EXPECT_EQ(CheckReportFormatter::formatXcodeCloud(ProjectCheckReport("unavailable", {}, "ignored")),
            ".quorbelui/checks.json:1: note: QuorbelUI status=unavailable checks=0/0\n");
}

TEST(GitLabReport, IssuesFingerprintsAndSeverities) {
  ProjectCheckReport report({judged("c", {error("r", "n", "m", "never written"), warning("r", "n", "m2")}),
                             judged("d", {error("r", "", "m")}), entry("web-home", "unavailable"),
                             entry("broken", "fail")});
  InspectedJson issues(CheckReportFormatter::formatGitLab(report, false));
  ASSERT_EQ(issues.count(""), 4u);
  EXPECT_EQ(issues.text("/0"), R"({"check_name":"quorbelui/r","description":"[c] n: m","fingerprint":"c:r:n",)"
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

TEST(CheckReportFormatter, JsonFormatLeavesOutAbsentMembers) {
  ProjectCheckReport report({entry("a", "pass"), entry("b", "unavailable", "why")});
  EXPECT_EQ(render(report, CheckReportFormat::json),
            "{\"checks\":[{\"name\":\"a\",\"status\":\"pass\"},{\"error\":\"why\",\"name\":\"b\",\"status\":"
            "\"unavailable\"}],\"status\":\"unavailable\"}\n");
}

}  // namespace
}  // namespace quorbelui::cli
