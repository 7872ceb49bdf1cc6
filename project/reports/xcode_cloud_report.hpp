#pragma once
// Xcode Cloud diagnostics for a check report.

#include <string>

#include "project/checks/project_check_report.hpp"

namespace quorbelui::cli::CheckReportFormatter {

// Reads only the report's status and checks.
std::string formatXcodeCloud(const ProjectCheckReport& report);

}  // namespace quorbelui::cli::CheckReportFormatter
