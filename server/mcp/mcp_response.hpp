#pragma once
// One JSON-RPC reply and its results, and the reply as one output line.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "server/mcp/mcp_id.hpp"
#include "server/mcp_protocol/mcp_tool.hpp"

namespace quorbelui::cli {

struct MCPEmpty {
  friend bool operator==(const MCPEmpty&, const MCPEmpty&) = default;
};

struct MCPServerInfo {
  std::string name;
  std::string version;
  friend bool operator==(const MCPServerInfo&, const MCPServerInfo&) = default;
};

// Always an object with the single key "tools" holding an empty object.
struct MCPCapabilities {
  MCPEmpty tools;
  friend bool operator==(const MCPCapabilities&, const MCPCapabilities&) = default;
};

struct MCPInitializeResult {
  std::string protocolVersion;
  MCPCapabilities capabilities;
  MCPServerInfo serverInfo;
  friend bool operator==(const MCPInitializeResult&, const MCPInitializeResult&) = default;
};

struct MCPToolList {
  std::vector<MCPTool> tools;
  friend bool operator==(const MCPToolList&, const MCPToolList&) = default;
};

struct MCPContent {
  std::string type = "text";
  std::string text;

  explicit MCPContent(std::string text) : text(std::move(text)) {}
  friend bool operator==(const MCPContent&, const MCPContent&) = default;
};

struct MCPToolResult {
  std::vector<MCPContent> content;
  bool isError = false;
  friend bool operator==(const MCPToolResult&, const MCPToolResult&) = default;
};

struct MCPError {
  std::int64_t code = 0;
  std::string message;
  friend bool operator==(const MCPError&, const MCPError&) = default;
};

// Written as its payload alone.
using MCPResult = std::variant<MCPInitializeResult, MCPToolList, MCPToolResult, MCPEmpty>;

struct MCPResponse {
  std::string jsonrpc = "2.0";
  std::optional<MCPID> id;
  std::optional<MCPResult> result;
  std::optional<MCPError> error;

  MCPResponse(std::optional<MCPID> id, std::optional<MCPResult> result, std::optional<MCPError> error)
      : id(std::move(id)), result(std::move(result)), error(std::move(error)) {}
  friend bool operator==(const MCPResponse&, const MCPResponse&) = default;
};

void writeJson(foundation::JsonWriter& out, const MCPResult& result);
void writeJson(foundation::JsonWriter& out, const MCPResponse& response);

// The line written for a reply that cannot be encoded; it carries no id.
inline constexpr std::string_view kEncodeFailedLine =
    "{\"jsonrpc\":\"2.0\",\"error\":{\"code\":-32603,\"message\":\"encode failed\"}}\n";

// The reply as compact JSON with sorted keys and one final line feed, or the
// fixed encode-failed line.
std::string encodeReplyLine(const MCPResponse& response);

}  // namespace quorbelui::cli
