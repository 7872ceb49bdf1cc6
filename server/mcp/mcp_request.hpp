#pragma once
// One incoming JSON-RPC line: its method, its id (none for a notification)
// and, for a tool call, the tool's name and arguments.

#include <optional>
#include <string>
#include <string_view>

#include "server/mcp/mcp_id.hpp"
#include "server/mcp_protocol/mcp_value.hpp"

namespace quorbelui::cli {

// The params of a tools/call.
struct MCPCallParams {
  std::string name;
  std::optional<MCPArguments> arguments;

  friend bool operator==(const MCPCallParams&, const MCPCallParams&) = default;
};

struct MCPRequest {
  std::optional<std::string> jsonrpc;
  std::optional<MCPID> id;
  std::string method;
  // Absent also when the line's params do not read as a tool call's params.
  std::optional<MCPCallParams> params;

  friend bool operator==(const MCPRequest&, const MCPRequest&) = default;
};

// Throws the reader's JsonError: not UTF-8, not JSON, not an object, a method that is
// missing or not a string, a jsonrpc that is not a string, or an id that is
// neither a 64-bit integer nor a string. A null id is no id.
MCPRequest mcpRequestFromLine(std::string_view line);
void writeJson(foundation::JsonWriter& out, const MCPRequest& request);

// The client facts of an initialize line; every member is optional.
struct InitializeEnvelope {
  std::optional<std::string> protocolVersion;
  std::optional<std::string> clientName;
  std::optional<std::string> clientVersion;
};

// None when a present member has the wrong JSON type (or the line is not an object).
std::optional<InitializeEnvelope> initializeEnvelopeFromLine(std::string_view line);

}  // namespace quorbelui::cli
