#include "web/devtools/websocket_url.hpp"

#include <uriparser/Uri.h>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::web {
namespace {

std::string_view textOf(const UriTextRangeA& range) {
  if (range.first == nullptr || range.afterLast == nullptr) return {};
  return std::string_view(range.first, static_cast<std::size_t>(range.afterLast - range.first));
}

// Frees the parsed members when the parse ends, however it ends.
struct ParsedUri {
  UriUriA uri{};
  ~ParsedUri() { uriFreeUriMembersA(&uri); }
};

}  // namespace

std::optional<WebSocketURL> WebSocketURL::parse(std::string_view text) {
  std::string owned(text);
  ParsedUri parsed;
  const char* errorAt = nullptr;
  if (uriParseSingleUriExA(&parsed.uri, owned.data(), owned.data() + owned.size(), &errorAt) != URI_SUCCESS)
    return std::nullopt;
  const UriUriA& uri = parsed.uri;
  std::string_view scheme = textOf(uri.scheme);
  std::string_view host = textOf(uri.hostText);
  if (scheme.empty() || host.empty()) return std::nullopt;

  // The path begins where the authority ends: after the port, else after
  // the host and, for an IPv6 literal, its closing bracket.
  const char* pathStart = uri.portText.afterLast;
  if (pathStart == nullptr) pathStart = uri.hostText.afterLast + (uri.hostData.ip6 != nullptr ? 1 : 0);
  std::string_view rest(pathStart, static_cast<std::size_t>(owned.data() + owned.size() - pathStart));
  rest = rest.substr(0, rest.find('#'));
  std::string target = rest.empty() || rest.front() != '/' ? "/" + std::string(rest) : std::string(rest);

  return WebSocketURL{foundation::toLowerCase(scheme), foundation::toLowerCase(host), std::string(textOf(uri.portText)),
                      std::move(target)};
}

std::string WebSocketURL::hostHeader() const {
  std::string out = isIPv6Literal() ? "[" + host + "]" : host;
  if (!port.empty()) out += ":" + port;
  return out;
}

}  // namespace quorbelui::web
