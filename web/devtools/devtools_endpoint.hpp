#pragma once
// The DevTools port and target path that a browser started with a debugging
// port of 0 announces in the "DevToolsActivePort" file of its profile.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::web {

struct DevtoolsEndpoint {
  // 1 to 65535 when parsed.
  int port = 0;
  // The file's second line, such as "/devtools/browser/<id>"; empty when the
  // file has none.
  std::string browserPath;

  // "ws://127.0.0.1:<port><browserPath>".
  std::string websocketURL() const;
  // "http://127.0.0.1:<port>", no trailing slash.
  std::string httpOrigin() const;

  // Line 1 the port, line 2 the path, further lines ignored. Only a lone
  // line feed ends a line. Fails with invalidDevtoolsPort carrying the text.
  static DevtoolsEndpoint parse(std::string_view text);
  // The endpoint of the file in the profile folder; empty when the file is
  // missing, unreadable, not UTF-8 or does not parse.
  static std::optional<DevtoolsEndpoint> read(const std::filesystem::path& profileDirectory);

  // The WebSocket URL of an external browser's DevTools target named by a
  // text: a ws:// or wss:// URL, returned as written (trimmed), or the
  // http:// or https:// address of its DevTools server, whose
  // "/json/version" reply names the URL in "webSocketDebuggerUrl". Only the
  // hosts 127.0.0.1, localhost and ::1 are accepted. Fails with
  // invalidWebOperation or invalidCDPResponse, or with the std::system_error
  // of a failed transfer (5 s, replies up to 1 MiB).
  static std::string resolveExternal(std::string_view endpoint);

  friend bool operator==(const DevtoolsEndpoint&, const DevtoolsEndpoint&) = default;
};

}  // namespace quorbelui::web
