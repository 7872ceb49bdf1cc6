#include "web/devtools/devtools_endpoint.hpp"

#include <charconv>
#include <vector>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/unicode.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {
namespace {

constexpr std::string_view kPortFileName = "DevToolsActivePort";
constexpr std::string_view kLoopbackWebSocket = "ws://127.0.0.1:";
constexpr std::string_view kLoopbackHttp = "http://127.0.0.1:";
// No port file is anywhere near this long.
constexpr std::size_t kLargestPortFile = 64 << 10;

// The lines of the text; a line feed right after a carriage return does not
// end a line, the pair counts as one character of it.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' || (i > 0 && text[i - 1] == '\r')) continue;
    pieces.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

bool isBlank(char32_t c) { return c == U'\t' || foundation::isSpaceSeparator(c); }

// The text without tabs and space separators at either end; line breaks stay.
std::string trimmed(std::string_view text) {
  std::vector<char32_t> points = foundation::codePoints(text);
  std::size_t begin = 0;
  std::size_t end = points.size();
  while (begin < end && isBlank(points[begin])) ++begin;
  while (end > begin && isBlank(points[end - 1])) --end;
  std::string out;
  for (std::size_t i = begin; i < end; ++i) foundation::appendUtf8(out, points[i]);
  return out;
}

// A port: a decimal integer (an optional sign, then ASCII digits only) in
// 1 to 65535.
std::optional<int> portNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  unsigned long long magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (negative || magnitude < 1 || magnitude > 65535) return std::nullopt;
  return static_cast<int>(magnitude);
}

}  // namespace

std::string DevtoolsEndpoint::websocketURL() const {
  return std::string(kLoopbackWebSocket) + std::to_string(port) + browserPath;
}

std::string DevtoolsEndpoint::httpOrigin() const { return std::string(kLoopbackHttp) + std::to_string(port); }

DevtoolsEndpoint DevtoolsEndpoint::parse(std::string_view text) {
  std::vector<std::string_view> pieces = lines(text);
  std::optional<int> port = portNumber(trimmed(pieces[0]));
  if (!port) throw WebBrowserError::invalidDevtoolsPort(std::string(text));
  return DevtoolsEndpoint{*port, pieces.size() > 1 ? trimmed(pieces[1]) : std::string()};
}

std::optional<DevtoolsEndpoint> DevtoolsEndpoint::read(const std::filesystem::path& profileDirectory) {
  try {
    std::string text = foundation::readFile(profileDirectory / kPortFileName, kLargestPortFile);
    if (!foundation::isValidUtf8(text)) return std::nullopt;
    return parse(text);
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace quorbelui::web
