#pragma once
// Writing one report file.

#include <string_view>

namespace quorbelui::cli::CheckReportFormatter {

// Writes the text atomically to the path (trimmed; relative to the current
// directory), creating missing parent folders. Fails with
// "output path must be non-empty and valid" for an empty or NUL-holding path.
void writeReport(std::string_view text, std::string_view path);

}  // namespace quorbelui::cli::CheckReportFormatter
