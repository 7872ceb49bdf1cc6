#pragma once
// The body of a Buildkite annotation for a check report.

#include <string>

#include "cli/project/project_check_report.hpp"

namespace quorbelui::cli::CheckReportFormatter {

std::string formatBuildkite(const ProjectCheckReport& report);

}  // namespace quorbelui::cli::CheckReportFormatter
