// The Markdown report: status heading, tallies, one table row per check and
// the cited error findings.

#include "project/reports/markdown_report.hpp"

#include <vector>

#include "project/reports/check_report_reading.hpp"
#include "kernel/lint/message_template.hpp"

namespace quorbelui::cli::CheckReportFormatter {

namespace {

constexpr std::string_view kMarkdownReportHeadingLine = "### QuorbelUI Check — `{status}`";
constexpr std::string_view kTalliesLine =
    "Checks: **{total}** · Passed: **{passed}** · Failed: **{failed}** · Unavailable: **{unavailable}**";
constexpr std::string_view kMarkdownReportErrorLine = "> **Unavailable:** {error}";
constexpr std::string_view kTableHeaderLine = "| Check | Status | Errors | Warnings | Top Finding |";
constexpr std::string_view kTableRuleLine = "| --- | --- | ---: | ---: | --- |";
constexpr std::string_view kRowLine = "| `{check}` | `{status}` | {errors} | {warnings} | {top} |";
constexpr std::string_view kTopFinding = "`{rule}` on `{node}`";
constexpr std::string_view kNoTopFinding = "—";
constexpr std::string_view kUnavailableCell = "Unavailable";
constexpr std::string_view kCitedHeadingLine = "#### Cited Findings";
constexpr std::string_view kCitedUnavailableLine = "- **`{check}`** (`unavailable`): {reason}";
constexpr std::string_view kCitedFindingLine = "- **`{check}`** `[{rule}]` on `{node}`: {message}";
constexpr std::string_view kCitedFindingWithFixLine =
    "- **`{check}`** `[{rule}]` on `{node}`: {message} — _fix:_ {fix}";

// Table cells: "|" is escaped and line breaks become blanks.
std::string cellEscaped(std::string_view text) {
  std::string piped;
  piped.reserve(text.size());
  for (char c : text) {
    if (c == '|') piped += '\\';
    piped += c;
  }
  return onOneLine(piped);
}

std::string topFinding(const ProjectCheckReport::Entry& entry) {
  if (isUnavailable(entry)) return reasonOf(entry, kUnavailableCell);
  const auto& findings = findingsOf(entry);
  if (findings.empty()) return std::string(kNoTopFinding);
  const Finding* top = &findings.front();
  for (const Finding& finding : findings)
    if (finding.severity == Finding::Severity::error) {
      top = &finding;
      break;
    }
  return fillTemplate(kTopFinding, {{"rule", top->rule}, {"node", top->nodeID}});
}

std::string row(const ProjectCheckReport::Entry& entry) {
  FindingCounts counts = countFindings(entry);
  return fillTemplate(kRowLine, {{"check", cellEscaped(entry.name)},
                                 {"status", cellEscaped(upperCased(entry.status))},
                                 {"errors", std::to_string(counts.errors)},
                                 {"warnings", std::to_string(counts.warnings)},
                                 {"top", cellEscaped(topFinding(entry))}});
}

// Cited lines quote names and messages unescaped, but on one line.
void addCitedLines(const ProjectCheckReport::Entry& entry, std::vector<std::string>& cited) {
  if (isUnavailable(entry)) {
    cited.push_back(onOneLine(fillTemplate(
        kCitedUnavailableLine, {{"check", entry.name}, {"reason", reasonOf(entry, declaredTargetReason)}})));
    return;
  }
  for (const Finding& finding : findingsOf(entry)) {
    if (finding.severity != Finding::Severity::error) continue;
    cited.push_back(onOneLine(fillTemplate(finding.suggestion ? kCitedFindingWithFixLine : kCitedFindingLine,
                                           {{"check", entry.name},
                                            {"rule", finding.rule},
                                            {"node", finding.nodeID},
                                            {"message", finding.message},
                                            {"fix", finding.suggestion.value_or("")}})));
  }
}

}  // namespace

std::string formatMarkdown(const ProjectCheckReport& report) {
  CheckTallies tallies = tallyChecks(report.checks);
  std::vector<std::string> lines{
      fillTemplate(kMarkdownReportHeadingLine, {{"status", onOneLine(upperCased(report.status))}}), "",
      fillTemplate(kTalliesLine, {{"total", std::to_string(tallies.total)},
                                  {"passed", std::to_string(tallies.passed)},
                                  {"failed", std::to_string(tallies.failed)},
                                  {"unavailable", std::to_string(tallies.unavailable)}}),
      ""};
  if (report.checks.empty() && report.error) {
    lines.push_back(fillTemplate(kMarkdownReportErrorLine, {{"error", cellEscaped(*report.error)}}));
    return joinedLines(lines);
  }
  lines.emplace_back(kTableHeaderLine);
  lines.emplace_back(kTableRuleLine);
  std::vector<std::string> cited;
  for (const auto& entry : report.checks) {
    lines.push_back(row(entry));
    addCitedLines(entry, cited);
  }
  if (!cited.empty()) {
    lines.emplace_back();
    lines.emplace_back(kCitedHeadingLine);
    for (auto& line : cited) lines.push_back(std::move(line));
  }
  return joinedLines(lines);
}

}  // namespace quorbelui::cli::CheckReportFormatter
