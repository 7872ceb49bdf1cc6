#pragma once
// Renders a check report in one of the nine formats, and writes report files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cli/reports/check_report_format.hpp"
#include "cli/project/project_check_report.hpp"

namespace quorbelui::cli::CheckReportFormatter {

// The budget of the agent brief in the agent-brief format.
inline constexpr std::size_t agentBriefBudget = 5500;

// The report in the format, ending with one newline. Fails only for json,
// sarif and gitlab, with the JSON writer's error.
std::string format(const ProjectCheckReport& report, CheckReportFormat format, bool pretty);

std::string formatAgentBrief(const ProjectCheckReport& report, std::size_t maxCharacters);
// Reads only the report's checks.
std::string formatGitLab(const ProjectCheckReport& report, bool pretty);
std::string formatBuildkite(const ProjectCheckReport& report);
// Reads only the report's status and checks.
std::string formatXcodeCloud(const ProjectCheckReport& report);

// Writes the text atomically to the path (trimmed; relative to the current
// directory), creating missing parent folders. Fails with
// "output path must be non-empty and valid" for an empty or NUL-holding path.
void writeReport(std::string_view text, std::string_view path);

// Writes the SARIF, JUnit and primary report files of one check pass, in this
// order, each only when its path is given, and returns what goes to standard
// output: the primary format when there is no output path, else the json format.
std::string writeRequestedOutputs(const ProjectCheckReport& report, CheckReportFormat primary,
                                  const std::optional<std::string>& outputPath,
                                  const std::optional<std::string>& sarifPath,
                                  const std::optional<std::string>& junitPath, bool pretty);

}  // namespace quorbelui::cli::CheckReportFormatter
