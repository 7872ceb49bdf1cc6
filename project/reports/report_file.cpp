// Writing one report file: a trimmed, standardized path, its folders created,
// the text replaced whole.

#include "project/reports/report_file.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/environment/live_runtime_failure.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli::CheckReportFormatter {

namespace {

constexpr std::string_view kInvalidPath = "output path must be non-empty and valid";

// Without white space and line breaks at either end.
std::string trimmed(std::string_view text) {
  std::vector<char32_t> points = foundation::codePoints(text);
  std::size_t begin = 0;
  std::size_t end = points.size();
  while (begin < end && foundation::isWhitespace(points[begin])) ++begin;
  while (end > begin && foundation::isWhitespace(points[end - 1])) --end;
  std::string out;
  for (std::size_t i = begin; i < end; ++i) foundation::appendUtf8(out, points[i]);
  return out;
}

}  // namespace

void writeReport(std::string_view text, std::string_view path) {
  std::string trimmedPath = trimmed(path);
  if (trimmedPath.empty() || trimmedPath.find('\0') != std::string::npos)
    throw LiveRuntimeFailure::invalidRequest(std::string(kInvalidPath));
  std::filesystem::path target = std::filesystem::absolute(trimmedPath).lexically_normal();
  foundation::createDirectories(target.parent_path());
  foundation::writeFileAtomically(target, text);
}

}  // namespace quorbelui::cli::CheckReportFormatter
