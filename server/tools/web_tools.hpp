#pragma once
// The web tools on headless browser sessions, and the request their arguments
// make.

#include <optional>
#include <string>

#include "front_ends/web/web_request.hpp"
#include "server/mcp_protocol/mcp_value.hpp"
#include "server/tools/tool_group.hpp"

namespace quorbelui::cli {

const MCPToolGroup& webToolGroup();

// Checks every known argument's kind, in a fixed order, before building;
// throws LiveRuntimeFailure naming the first argument of the wrong kind.
WebRequest webRequestFromArguments(const MCPArguments& arguments);

}  // namespace quorbelui::cli
