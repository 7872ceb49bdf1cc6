// The Markdown report: status heading, tallies, one table row per check and
// the cited error findings.

#include "cli/reports/check_report_reading.hpp"
#include "cli/reports/check_report_writers.hpp"

namespace quorbelui::cli::CheckReportFormatter {

namespace {

constexpr std::string_view kHeadingStart = "### QuorbelUI Check — `";
constexpr std::string_view kTalliesChecks = "Checks: **";
constexpr std::string_view kTalliesPassed = "** · Passed: **";
constexpr std::string_view kTalliesFailed = "** · Failed: **";
constexpr std::string_view kTalliesUnavailable = "** · Unavailable: **";
constexpr std::string_view kTalliesEnd = "**";
constexpr std::string_view kTableHeader = "| Check | Status | Errors | Warnings | Top Finding |";
constexpr std::string_view kTableRule = "| --- | --- | ---: | ---: | --- |";
constexpr std::string_view kReportErrorStart = "> **Unavailable:** ";
constexpr std::string_view kCitedHeading = "#### Cited Findings";
constexpr std::string_view kCitedStart = "- **`";
constexpr std::string_view kCitedUnavailable = "`** (`unavailable`): ";
constexpr std::string_view kCitedRule = "`** `[";
constexpr std::string_view kCitedNode = "]` on `";
constexpr std::string_view kCitedMessage = "`: ";
constexpr std::string_view kCitedFix = " — _fix:_ ";
constexpr std::string_view kNoTopFinding = "—";
constexpr std::string_view kUnavailableCell = "Unavailable";

std::string str(std::string_view text) { return std::string(text); }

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
  if (findings.empty()) return str(kNoTopFinding);
  const Finding* top = &findings.front();
  for (const Finding& finding : findings)
    if (finding.severity == Finding::Severity::error) {
      top = &finding;
      break;
    }
  return "`" + top->rule + "` on `" + top->nodeID + "`";
}

std::string row(const ProjectCheckReport::Entry& entry) {
  FindingCounts counts = countFindings(entry);
  return "| `" + cellEscaped(entry.name) + "` | `" + cellEscaped(upperCased(entry.status)) + "` | " +
         std::to_string(counts.errors) + " | " + std::to_string(counts.warnings) + " | " +
         cellEscaped(topFinding(entry)) + " |";
}

// Cited lines quote names and messages unescaped, but on one line.
void addCitedLines(const ProjectCheckReport::Entry& entry, std::vector<std::string>& cited) {
  std::string start = str(kCitedStart) + entry.name;
  if (isUnavailable(entry)) {
    cited.push_back(onOneLine(start + str(kCitedUnavailable) + reasonOf(entry, declaredTargetReason)));
    return;
  }
  for (const Finding& finding : findingsOf(entry)) {
    if (finding.severity != Finding::Severity::error) continue;
    std::string line = start + str(kCitedRule) + finding.rule + str(kCitedNode) + finding.nodeID +
                       str(kCitedMessage) + finding.message;
    if (finding.suggestion) line += str(kCitedFix) + *finding.suggestion;
    cited.push_back(onOneLine(line));
  }
}

}  // namespace

std::string formatMarkdown(const ProjectCheckReport& report) {
  CheckTallies tallies = tallyChecks(report.checks);
  std::vector<std::string> lines{
      str(kHeadingStart) + onOneLine(upperCased(report.status)) + "`",
      "",
      str(kTalliesChecks) + std::to_string(tallies.total) + str(kTalliesPassed) + std::to_string(tallies.passed) +
          str(kTalliesFailed) + std::to_string(tallies.failed) + str(kTalliesUnavailable) +
          std::to_string(tallies.unavailable) + str(kTalliesEnd),
      ""};
  if (report.checks.empty() && report.error) {
    lines.push_back(str(kReportErrorStart) + cellEscaped(*report.error));
    return joinedLines(lines);
  }
  lines.push_back(str(kTableHeader));
  lines.push_back(str(kTableRule));
  std::vector<std::string> cited;
  for (const auto& entry : report.checks) {
    lines.push_back(row(entry));
    addCitedLines(entry, cited);
  }
  if (!cited.empty()) {
    lines.push_back("");
    lines.push_back(str(kCitedHeading));
    for (auto& line : cited) lines.push_back(std::move(line));
  }
  return joinedLines(lines);
}

}  // namespace quorbelui::cli::CheckReportFormatter
