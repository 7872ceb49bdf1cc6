#pragma once
// GitHub Actions workflow commands for a check report.

#include <string>

#include "project/checks/project_check_report.hpp"

namespace quorbelui::cli::CheckReportFormatter {

std::string formatGitHub(const ProjectCheckReport& report);

}  // namespace quorbelui::cli::CheckReportFormatter
