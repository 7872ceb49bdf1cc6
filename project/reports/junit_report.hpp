#pragma once
// The JUnit XML document of a check report.

#include <string>

#include "project/checks/project_check_report.hpp"

namespace quorbelui::cli::CheckReportFormatter {

std::string formatJUnit(const ProjectCheckReport& report);

}  // namespace quorbelui::cli::CheckReportFormatter
