#include "web/session/shared_credentials_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/foundation/error.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/unicode.hpp"
#include "web/text_trimming.hpp"

namespace quorbelui::web {
namespace {

constexpr std::size_t kLargestFile = 4'000'000;
constexpr std::string_view kExportPrefix = "export ";

bool isLineBreak(char32_t c) {
  return c == U'\n' || c == U'\v' || c == U'\f' || c == U'\r' || c == U'\u0085' || c == U'\u2028' || c == U'\u2029';
}

// The non-empty lines of the text; CR LF is one break.
std::vector<std::string> nonEmptyLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  const std::vector<char32_t> points = foundation::codePoints(text);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!isLineBreak(points[i])) {
      foundation::appendUtf8(line, points[i]);
      continue;
    }
    if (points[i] == U'\r' && i + 1 < points.size() && points[i + 1] == U'\n') ++i;
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string withoutEnclosingQuotes(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// The value when the line defines the variable.
std::optional<std::string> definition(std::string_view line, std::string_view variable) {
  std::string text = trimmedBlanks(line);
  std::string_view rest = text;
  if (rest.starts_with(kExportPrefix)) rest.remove_prefix(kExportPrefix.size());
  const std::size_t equals = rest.find('=');
  if (equals == std::string_view::npos || trimmedBlanks(rest.substr(0, equals)) != variable) return std::nullopt;
  return withoutEnclosingQuotes(trimmedBlanks(rest.substr(equals + 1)));
}

bool isTrustedFile(const std::filesystem::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
         (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

std::optional<std::string> lastDefinition(std::string_view text, std::string_view variable) {
  const std::vector<std::string> lines = nonEmptyLines(text);
  for (auto line = lines.rbegin(); line != lines.rend(); ++line)
    if (std::optional<std::string> value = definition(*line, variable)) return value;
  return std::nullopt;
}

std::optional<std::string> sharedFileValue(const std::filesystem::path& file, std::string_view variable) {
  if (!isTrustedFile(file)) return std::nullopt;
  std::string text;
  try {
    text = foundation::readFile(file, kLargestFile);
  } catch (const Error&) {
    return std::nullopt;
  }
  if (!foundation::isValidUtf8(text)) return std::nullopt;
  return lastDefinition(text, variable);
}

}  // namespace quorbelui::web
