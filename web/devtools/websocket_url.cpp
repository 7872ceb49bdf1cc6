#include "web/devtools/websocket_url.hpp"

#include "platform/foundation/parsed_url.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::web {

std::optional<WebSocketURL> WebSocketURL::parse(std::string_view text) {
  foundation::ParsedUrl parsed(text);
  if (!parsed.isValid()) return std::nullopt;
  const UriUriA& uri = parsed.uri();
  std::string_view scheme = foundation::ParsedUrl::component(uri.scheme);
  std::string_view host = foundation::ParsedUrl::component(uri.hostText);
  if (scheme.empty() || host.empty()) return std::nullopt;

  // The path begins where the authority ends: after the port, else after
  // the host and, for an IPv6 literal, its closing bracket.
  const char* pathStart = uri.portText.afterLast;
  if (pathStart == nullptr) pathStart = uri.hostText.afterLast + (uri.hostData.ip6 != nullptr ? 1 : 0);
  std::string_view rest(pathStart, static_cast<std::size_t>(parsed.text().data() + parsed.text().size() - pathStart));
  rest = rest.substr(0, rest.find('#'));
  std::string target = rest.empty() || rest.front() != '/' ? "/" + std::string(rest) : std::string(rest);

  return WebSocketURL{foundation::toLowerCase(scheme), foundation::toLowerCase(host),
                      std::string(foundation::ParsedUrl::component(uri.portText)), std::move(target)};
}

std::string WebSocketURL::hostHeader() const {
  std::string out = isIPv6Literal() ? "[" + host + "]" : host;
  if (!port.empty()) out += ":" + port;
  return out;
}

}  // namespace quorbelui::web
