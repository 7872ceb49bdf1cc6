#pragma once
// The writers reached only through the formatter's dispatch.

#include <string>

#include "cli/project/project_check_report.hpp"

namespace quorbelui::cli::CheckReportFormatter {

std::string formatJSON(const ProjectCheckReport& report, bool pretty);
std::string formatSARIF(const ProjectCheckReport& report, bool pretty);
std::string formatJUnit(const ProjectCheckReport& report);
std::string formatGitHub(const ProjectCheckReport& report);
std::string formatMarkdown(const ProjectCheckReport& report);

}  // namespace quorbelui::cli::CheckReportFormatter
