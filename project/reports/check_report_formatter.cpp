// Selecting the writer of a format, and the order in which a check pass
// writes its report files.

#include "project/reports/check_report_formatter.hpp"

#include "project/reports/agent_brief_report.hpp"
#include "project/reports/buildkite_report.hpp"
#include "project/reports/github_report.hpp"
#include "project/reports/gitlab_report.hpp"
#include "project/reports/json_report.hpp"
#include "project/reports/junit_report.hpp"
#include "project/reports/markdown_report.hpp"
#include "project/reports/report_file.hpp"
#include "project/reports/sarif_report.hpp"
#include "project/reports/xcode_cloud_report.hpp"

namespace quorbelui::cli::CheckReportFormatter {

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
