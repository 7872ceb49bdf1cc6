#pragma once
// The check report as its own JSON document.

#include <string>

#include "project/checks/project_check_report.hpp"

namespace quorbelui::cli::CheckReportFormatter {

// Fails only with the JSON writer's error.
std::string formatJSON(const ProjectCheckReport& report, bool pretty);

}  // namespace quorbelui::cli::CheckReportFormatter
