#pragma once
// The GitLab Code Quality report of a check report.

#include <string>

#include "project/checks/project_check_report.hpp"

namespace quorbelui::cli::CheckReportFormatter {

// Reads only the report's checks. Fails only with the JSON writer's error.
std::string formatGitLab(const ProjectCheckReport& report, bool pretty);

}  // namespace quorbelui::cli::CheckReportFormatter
