#pragma once
// What a tool call answers: the dispatcher's result as one compact JSON text
// with isError false, or the reason it failed as a tool error.

#include <optional>
#include <string>

#include "server/vocabulary/daemon_response.hpp"
#include "server/vocabulary/daemon_result.hpp"
#include "server/mcp/mcp_id.hpp"

namespace quorbelui::cli {

// The result's payload alone, compact, sorted keys and no final line feed; a
// tree and a pixel render in their compact forms with every node, a pong as
// {"schemaVersion":...}. Throws the writer's JsonError (a non-finite number).
std::string toolResultText(const DaemonResult& result);

// A tool reply line whose one text item is the message, isError true.
std::string toolErrorReply(const std::optional<MCPID>& id, const std::string& message);

// The reply line of a dispatched tool call.
std::string toolCallReply(const std::optional<MCPID>& id, const DaemonResponse& response);

}  // namespace quorbelui::cli
