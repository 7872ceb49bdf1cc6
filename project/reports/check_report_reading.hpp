#pragma once
// How every report writer reads a check report: status words, findings of an
// entry, tallies, default reasons, and line-safe quoting of outside text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "project/checks/project_check_report.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli::CheckReportFormatter {

// The reason shown for an unavailable check or report without error text.
inline constexpr std::string_view declaredTargetReason = "Declared target could not be verified.";
inline constexpr std::string_view targetReason = "Target could not be verified.";

bool isUnavailable(const ProjectCheckReport::Entry& entry);
bool isFailed(const ProjectCheckReport::Entry& entry);
// The entry's error text, or the given default reason.
std::string reasonOf(const ProjectCheckReport::Entry& entry, std::string_view defaultReason);

// The findings of the entry's quorbel; none when it has no quorbel.
const std::vector<Finding>& findingsOf(const ProjectCheckReport::Entry& entry);

struct FindingCounts {
  std::size_t errors = 0;
  std::size_t warnings = 0;
};
FindingCounts countFindings(const ProjectCheckReport::Entry& entry);
FindingCounts countFindings(const std::vector<ProjectCheckReport::Entry>& entries);

// Entries whose status is exactly "pass", "fail" or "unavailable"; total counts all.
struct CheckTallies {
  std::size_t total = 0;
  std::size_t passed = 0;
  std::size_t failed = 0;
  std::size_t unavailable = 0;
};
CheckTallies tallyChecks(const std::vector<ProjectCheckReport::Entry>& entries);

// "ERROR" / "WARNING", "PASS" / "FAIL" / "UNAVAILABLE".
std::string upperCased(std::string_view text);

// Every line break (CR LF, LF, lone CR) becomes one blank, so quoted text
// stays on the line that quotes it.
std::string onOneLine(std::string_view text);

// The JSON writer's style for a pretty flag.
foundation::JsonStyle jsonStyle(bool pretty);

// Lines joined with "\n" and one final "\n".
std::string joinedLines(const std::vector<std::string>& lines);

}  // namespace quorbelui::cli::CheckReportFormatter
