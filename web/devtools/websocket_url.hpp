#pragma once
// The parts of a WebSocket address that a client needs to connect.

#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::web {

struct WebSocketURL {
  // Lower-cased, such as "ws".
  std::string scheme;
  // Lower-cased; an IPv6 literal without its brackets.
  std::string host;
  // The port as written; empty when the address names none.
  std::string port;
  // The path and query as written, "/" when the address has no path; the
  // fragment is left out.
  std::string target;

  // Parses an absolute address with a host; nothing for any other text.
  static std::optional<WebSocketURL> parse(std::string_view text);

  // The Host header of the opening handshake: the host as written in the
  // address (brackets kept) and the port when one was written.
  std::string hostHeader() const;
  bool isIPv6Literal() const { return host.find(':') != std::string::npos; }

  friend bool operator==(const WebSocketURL&, const WebSocketURL&) = default;
};

}  // namespace quorbelui::web
