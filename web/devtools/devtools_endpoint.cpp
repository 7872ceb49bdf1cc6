#include "web/devtools/devtools_endpoint.hpp"

#include <charconv>
#include <chrono>
#include <vector>

#include "platform/foundation/file_io.hpp"
#include "platform/foundation/json_reader.hpp"
#include "platform/foundation/parsed_url.hpp"
#include "platform/foundation/unicode.hpp"
#include "web/devtools/loopback_http_get.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/devtools/websocket_url.hpp"
#include "web/text_trimming.hpp"

namespace quorbelui::web {
namespace {

constexpr std::string_view kPortFileName = "DevToolsActivePort";
constexpr std::string_view kLoopbackWebSocket = "ws://127.0.0.1:";
constexpr std::string_view kLoopbackHttp = "http://127.0.0.1:";
constexpr std::string_view kDevtoolsEndpointNotLoopback =
    "external CDP endpoint must be a loopback ws:// or http:// URL";
constexpr std::string_view kDevtoolsEndpointBadScheme = "external CDP endpoint scheme must be ws, wss, http, or https";
constexpr std::string_view kNoDebuggerURL = "/json/version did not expose webSocketDebuggerUrl";
constexpr std::string_view kVersionPath = "/json/version";
constexpr std::string_view kDebuggerURLKey = "webSocketDebuggerUrl";
constexpr const char* kLoopbackHosts[] = {"127.0.0.1", "localhost", "::1"};
constexpr auto kVersionTimeout = std::chrono::seconds(5);
constexpr std::size_t kLargestVersionReply = std::size_t(1) << 20;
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

bool isLoopbackHost(const std::string& host) {
  for (const char* loopback : kLoopbackHosts)
    if (host == loopback) return true;
  return false;
}

// The target of the server's version reply: the path as it is when it ends
// in "/json/version", else with "json/version" appended as one more path
// component; the query stays after it.
std::string versionTarget(const std::string& target) {
  const std::size_t queryStart = target.find('?');
  std::string path = target.substr(0, queryStart);
  const std::string query = queryStart == std::string::npos ? std::string() : target.substr(queryStart);
  if (!path.ends_with(kVersionPath)) path += path.ends_with('/') ? kVersionPath.substr(1) : kVersionPath;
  return path + query;
}

// The string member "webSocketDebuggerUrl" of a JSON object, when it parses
// as a URL.
std::optional<std::string> debuggerURL(const std::string& body) {
  try {
    const foundation::JsonDocument document = foundation::parseJson(body);
    const simdjson::dom::element root = document.root().element();
    if (!root.is_object()) return std::nullopt;
    std::string_view text;
    if (root.get_object()[kDebuggerURLKey].get_string().get(text) != simdjson::SUCCESS) return std::nullopt;
    std::string url(text);
    if (url.empty() || !foundation::ParsedUrl(url).isValid()) return std::nullopt;
    return url;
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

std::string DevtoolsEndpoint::resolveExternal(std::string_view endpoint) {
  const std::string text = trimmedWhitespace(endpoint);
  const std::optional<WebSocketURL> url = WebSocketURL::parse(text);
  if (!url || !isLoopbackHost(url->host))
    throw WebBrowserError::invalidWebOperation(std::string(kDevtoolsEndpointNotLoopback));
  if (url->scheme == "ws" || url->scheme == "wss") return text;
  if (url->scheme != "http" && url->scheme != "https")
    throw WebBrowserError::invalidWebOperation(std::string(kDevtoolsEndpointBadScheme));
  const HttpGetReply reply =
      httpGet({url->scheme, url->host, url->port, versionTarget(url->target), kVersionTimeout, kLargestVersionReply});
  std::optional<std::string> found = debuggerURL(reply.body);
  if (!found) throw WebBrowserError::invalidCDPResponse(std::string(kNoDebuggerURL));
  return std::move(*found);
}

std::string DevtoolsEndpoint::websocketURL() const {
  return std::string(kLoopbackWebSocket) + std::to_string(port) + browserPath;
}

std::string DevtoolsEndpoint::httpOrigin() const { return std::string(kLoopbackHttp) + std::to_string(port); }

DevtoolsEndpoint DevtoolsEndpoint::parse(std::string_view text) {
  std::vector<std::string_view> pieces = lines(text);
  std::optional<int> port = portNumber(trimmedBlanks(pieces[0]));
  if (!port) throw WebBrowserError::invalidDevtoolsPort(std::string(text));
  return DevtoolsEndpoint{*port, pieces.size() > 1 ? trimmedBlanks(pieces[1]) : std::string()};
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
