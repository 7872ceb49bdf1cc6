#pragma once
// The SARIF 2.1.0 log of a check report.

#include <string>

#include "project/checks/project_check_report.hpp"

namespace quorbelui::cli::CheckReportFormatter {

// Fails only with the JSON writer's error.
std::string formatSARIF(const ProjectCheckReport& report, bool pretty);

}  // namespace quorbelui::cli::CheckReportFormatter
