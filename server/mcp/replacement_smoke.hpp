#pragma once
// Proves that a replacement build can serve before the server swaps to it: a
// private copy of it, whose hash must be the accepted one, is started as an
// MCP server and must answer initialize and tools/list, in that order.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quorbelui::cli {

struct MCPReplacementSmoke {
  static constexpr std::chrono::seconds defaultDeadline{10};
  // The two request lines every client session begins with.
  static constexpr std::string_view request =
      "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"initialize\",\"params\":{\"protocolVersion\":\"2024-11-05\","
      "\"clientInfo\":{\"name\":\"quorbelui-smoke\",\"version\":\"1\"}}}\n"
      "{\"jsonrpc\":\"2.0\",\"id\":2,\"method\":\"tools/list\"}\n";
  // At most this much of the child's output is kept.
  static constexpr std::size_t maximumOutputBytes = std::size_t(1) << 20;

  // None when the copy answered both requests within the deadline, else why
  // not. Blocks for up to the deadline plus 7 s of termination grace; the
  // private folder is gone when it returns.
  static std::optional<std::string> run(const std::string& binary, const std::string& sha256,
                                        std::chrono::milliseconds deadline = defaultDeadline);
};

}  // namespace quorbelui::cli
