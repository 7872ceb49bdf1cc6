// Writing one report file: a trimmed, standardized path, its folders created,
// the text replaced whole.

#include "project/reports/report_file.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/unicode.hpp"
#include "runtime/environment/live_runtime_failure.hpp"

namespace quorbelui::cli::CheckReportFormatter {

namespace {

constexpr std::string_view kInvalidPath = "output path must be non-empty and valid";

// Without white space and line breaks at either end. Only whole well-formed
// characters are taken off; every other byte of the path is kept as it is.
std::string trimmed(std::string_view text) {
  std::size_t begin = text.size();
  std::size_t end = 0;
  for (std::size_t i = 0; i < text.size();) {
    const foundation::Utf8Sequence sequence = foundation::utf8SequenceAt(text, i);
    const bool blank =
        sequence.wellFormed && foundation::isWhitespace(foundation::codePoints(text.substr(i, sequence.length))[0]);
    if (!blank) {
      begin = std::min(begin, i);
      end = i + sequence.length;
    }
    i += sequence.length;
  }
  return begin < end ? std::string(text.substr(begin, end - begin)) : std::string();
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
