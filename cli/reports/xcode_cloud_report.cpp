// Compiler-style diagnostics that Xcode Cloud shows, all pointing at line 1
// of the project's checks manifest.

#include "cli/reports/check_report_formatter.hpp"
#include "cli/reports/check_report_reading.hpp"

namespace quorbelui::cli::CheckReportFormatter {

namespace {
constexpr std::string_view kLocation = ".quorbelui/checks.json:1: ";
constexpr std::string_view kUnavailableStart = ".quorbelui/checks.json:1: warning: [";
constexpr std::string_view kUnavailableEnd = "] unavailable: ";
constexpr std::string_view kSummaryStart = ".quorbelui/checks.json:1: note: QuorbelUI status=";
constexpr std::string_view kSummaryChecks = " checks=";

std::string str(std::string_view text) { return std::string(text); }
}  // namespace

// Outside text is quoted unchanged except that line breaks become blanks, so
// no message can add a diagnostic line of its own.
std::string formatXcodeCloud(const ProjectCheckReport& report) {
  std::vector<std::string> lines;
  for (const auto& entry : report.checks) {
    if (isUnavailable(entry)) {
      lines.push_back(onOneLine(str(kUnavailableStart) + entry.name + str(kUnavailableEnd) + reasonOf(entry, targetReason)));
      continue;
    }
    for (const Finding& finding : findingsOf(entry)) {
      std::string level = finding.severity == Finding::Severity::warning ? "warning" : "error";
      lines.push_back(onOneLine(str(kLocation) + level + ": [" + entry.name + "] [" + finding.rule +
                                "] node=" + finding.nodeID + ": " + finding.message));
    }
  }
  CheckTallies tallies = tallyChecks(report.checks);
  lines.push_back(onOneLine(str(kSummaryStart) + report.status + str(kSummaryChecks) + std::to_string(tallies.passed) +
                            "/" + std::to_string(tallies.total)));
  return joinedLines(lines);
}

}  // namespace quorbelui::cli::CheckReportFormatter
