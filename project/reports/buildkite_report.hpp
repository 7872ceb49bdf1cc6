#pragma once
// The body of a Buildkite annotation for a check report.

#include <string>

#include "project/checks/project_check_report.hpp"

namespace quorbelui::cli::CheckReportFormatter {

std::string formatBuildkite(const ProjectCheckReport& report);

}  // namespace quorbelui::cli::CheckReportFormatter
