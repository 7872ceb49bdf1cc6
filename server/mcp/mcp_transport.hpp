#pragma once
// The MCP server: JSON-RPC 2.0 lines read from one descriptor and answered,
// strictly in order, on the engine's main loop, one reply line each on
// another descriptor. A tool call becomes one request to the daemon's
// dispatcher. When the executable on disk has changed, a tool call first
// tries to swap the process for the new build, handing the session over.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/process/build_guard.hpp"
#include "engine/scenario/quorbel_engine.hpp"
#include "server/mcp/mcp_request.hpp"
#include "server/mcp/mcp_resume.hpp"
#include "server/mcp/mcp_session.hpp"
#include "server/mcp/mcp_swap.hpp"

namespace quorbelui::cli {

class MCPTransport {
 public:
  static constexpr std::string_view protocolVersion = "2024-11-05";
  static constexpr std::string_view serverName = "quorbelui";
  static constexpr std::string_view serverVersion = "1.9.0";
  // A longer request line is refused and skipped to its end unheld.
  static constexpr std::size_t maximumLineBytes = std::size_t(8) << 20;
  static constexpr std::int64_t maximumSwaps = 3;

  // The session starts from the resume state's snapshot when there is one.
  MCPTransport(const QuorbelEngine& engine, const BuildGuard& build, MCPSwap swap,
               std::optional<MCPResumeState> resume);

  MCPSessionState& session() { return session_; }

  // Call on the engine's loop thread. Answers the handed-over request and
  // input first, then reads `input` until it ends; returns false then, after
  // closing the engine's web sessions, or true once a swap has taken over.
  // A reply that cannot be written is dropped.
  bool serve(int input, int output);

  // The reply line to one request line, or none for a notification.
  std::optional<std::string> respond(std::string_view line);

 private:
  bool swapIfStale(std::string_view line, std::string_view rest);
  std::string initialize(const MCPRequest& request, std::string_view line);
  std::string callTool(const MCPRequest& request);
  // Runs the work on a thread of its own while the loop keeps running.
  template <class Work>
  auto offLoop(Work work);
  void closeWebSessions() const;

  const QuorbelEngine& engine_;
  const BuildGuard& build_;
  MCPSwap swap_;
  std::optional<MCPResumeState> resume_;
  MCPSessionState session_;
};

}  // namespace quorbelui::cli
