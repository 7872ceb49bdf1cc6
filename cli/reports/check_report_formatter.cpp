// Selecting the writer of a format, the json format itself, and the order in
// which a check pass writes its report files.

#include "cli/reports/check_report_formatter.hpp"

#include "cli/reports/check_report_reading.hpp"
#include "cli/reports/check_report_writers.hpp"

namespace quorbelui::cli::CheckReportFormatter {

std::string formatJSON(const ProjectCheckReport& report, bool pretty) {
  return foundation::jsonDocument(report, jsonStyle(pretty));
}

std::string format(const ProjectCheckReport& report, CheckReportFormat format, bool pretty) {
  switch (format) {
    case CheckReportFormat::json: return formatJSON(report, pretty);
    case CheckReportFormat::sarif: return formatSARIF(report, pretty);
    case CheckReportFormat::junit: return formatJUnit(report);
    case CheckReportFormat::github: return formatGitHub(report);
    case CheckReportFormat::markdown: return formatMarkdown(report);
    case CheckReportFormat::agentBrief: return formatAgentBrief(report, agentBriefBudget);
    case CheckReportFormat::gitlab: return formatGitLab(report, pretty);
    case CheckReportFormat::buildkite: return formatBuildkite(report);
    case CheckReportFormat::xcodeCloud: return formatXcodeCloud(report);
  }
  return formatJSON(report, pretty);
}

std::string writeRequestedOutputs(const ProjectCheckReport& report, CheckReportFormat primary,
                                  const std::optional<std::string>& outputPath,
                                  const std::optional<std::string>& sarifPath,
                                  const std::optional<std::string>& junitPath, bool pretty) {
  if (sarifPath) writeReport(formatSARIF(report, pretty), *sarifPath);
  if (junitPath) writeReport(formatJUnit(report), *junitPath);
  if (!outputPath) return format(report, primary, pretty);
  writeReport(format(report, primary, pretty), *outputPath);
  return formatJSON(report, pretty);
}

}  // namespace quorbelui::cli::CheckReportFormatter
