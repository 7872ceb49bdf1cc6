#pragma once
// The nine formats in which a check report can be rendered.

#include <array>
#include <optional>
#include <string_view>

namespace quorbelui::cli {

enum class CheckReportFormat { json, sarif, junit, github, markdown, agentBrief, gitlab, buildkite, xcodeCloud };

// Every format, in declaration order.
inline constexpr std::array<CheckReportFormat, 9> allCheckReportFormats{
    CheckReportFormat::json,   CheckReportFormat::sarif,     CheckReportFormat::junit,
    CheckReportFormat::github, CheckReportFormat::markdown,  CheckReportFormat::agentBrief,
    CheckReportFormat::gitlab, CheckReportFormat::buildkite, CheckReportFormat::xcodeCloud};

// The name users type: "json", "agent-brief", "xcode-cloud", ...
std::string_view rawValue(CheckReportFormat format);

// Exact, case-sensitive match of a raw value; anything else gives none.
std::optional<CheckReportFormat> checkReportFormatFromText(std::string_view text);

}  // namespace quorbelui::cli
