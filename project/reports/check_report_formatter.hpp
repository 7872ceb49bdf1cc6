#pragma once
// Renders a check report in one of the nine formats, and writes the report
// files of a check pass.

#include <optional>
#include <string>

#include "project/checks/project_check_report.hpp"
#include "project/reports/check_report_format.hpp"

namespace quorbelui::cli::CheckReportFormatter {

// The report in the format, ending with one newline. Fails only for json,
// sarif and gitlab, with the JSON writer's error.
std::string format(const ProjectCheckReport& report, CheckReportFormat format, bool pretty);

// Writes the SARIF, JUnit and primary report files of one check pass, in this
// order, each only when its path is given, and returns what goes to standard
// output: the primary format when there is no output path, else the json format.
std::string writeRequestedOutputs(const ProjectCheckReport& report, CheckReportFormat primary,
                                  const std::optional<std::string>& outputPath,
                                  const std::optional<std::string>& sarifPath,
                                  const std::optional<std::string>& junitPath, bool pretty);

}  // namespace quorbelui::cli::CheckReportFormatter
