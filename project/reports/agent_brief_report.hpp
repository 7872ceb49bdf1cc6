#pragma once
// The agent repair brief of a check report.

#include <cstddef>
#include <string>

#include "project/checks/project_check_report.hpp"

namespace quorbelui::cli::CheckReportFormatter {

// The budget of the agent brief in the agent-brief format.
inline constexpr std::size_t agentBriefBudget = 5500;

// At most `maxCharacters` user-perceived characters before the omission line.
std::string formatAgentBrief(const ProjectCheckReport& report, std::size_t maxCharacters);

}  // namespace quorbelui::cli::CheckReportFormatter
