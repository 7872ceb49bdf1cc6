#pragma once
// The live tools on running applications, and the request their arguments
// make.

#include "live/runtime/live_request.hpp"
#include "server/mcp_protocol/mcp_value.hpp"
#include "server/tools/tool_group.hpp"

namespace quorbelui::cli {

const MCPToolGroup& liveToolGroup();

// Checks every known argument's kind, in a fixed order, before building;
// throws LiveRuntimeFailure naming the first argument of the wrong kind.
LiveRequest liveRequestFromArguments(const MCPArguments& arguments);

}  // namespace quorbelui::cli
