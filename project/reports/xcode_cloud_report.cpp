// Compiler-style diagnostics that Xcode Cloud shows, all pointing at line 1
// of the project's checks manifest.

#include "project/reports/xcode_cloud_report.hpp"

#include <vector>

#include "project/reports/check_report_reading.hpp"
#include "kernel/lint/message_template.hpp"

namespace quorbelui::cli::CheckReportFormatter {

namespace {
constexpr std::string_view kXcodeCloudReportFindingLine =
    ".quorbelui/checks.json:1: {level}: [{check}] [{rule}] node={node}: {message}";
constexpr std::string_view kXcodeCloudReportUnavailableLine =
    ".quorbelui/checks.json:1: warning: [{check}] unavailable: {reason}";
constexpr std::string_view kXcodeCloudReportSummaryLine =
    ".quorbelui/checks.json:1: note: QuorbelUI status={status} checks={passed}/{total}";
}  // namespace

// Outside text is quoted unchanged except that line breaks become blanks, so
// no message can add a diagnostic line of its own.
std::string formatXcodeCloud(const ProjectCheckReport& report) {
  std::vector<std::string> lines;
  for (const auto& entry : report.checks) {
    if (isUnavailable(entry)) {
      lines.push_back(onOneLine(fillTemplate(kXcodeCloudReportUnavailableLine,
                                             {{"check", entry.name}, {"reason", reasonOf(entry, targetReason)}})));
      continue;
    }
    for (const Finding& finding : findingsOf(entry))
      lines.push_back(
          onOneLine(fillTemplate(kXcodeCloudReportFindingLine,
                                 {{"level", finding.severity == Finding::Severity::warning ? "warning" : "error"},
                                  {"check", entry.name},
                                  {"rule", finding.rule},
                                  {"node", finding.nodeID},
                                  {"message", finding.message}})));
  }
  CheckTallies tallies = tallyChecks(report.checks);
  lines.push_back(onOneLine(fillTemplate(kXcodeCloudReportSummaryLine, {{"status", report.status},
                                                                        {"passed", std::to_string(tallies.passed)},
                                                                        {"total", std::to_string(tallies.total)}})));
  return joinedLines(lines);
}

}  // namespace quorbelui::cli::CheckReportFormatter
