#pragma once
// The Markdown report of a check report.

#include <string>

#include "project/checks/project_check_report.hpp"

namespace quorbelui::cli::CheckReportFormatter {

std::string formatMarkdown(const ProjectCheckReport& report);

}  // namespace quorbelui::cli::CheckReportFormatter
