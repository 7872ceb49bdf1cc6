#pragma once
// The live tools on running applications, and the request their arguments
// make.

#include "cli/live/live_request.hpp"
#include "cli/mcp/mcp_value.hpp"
#include "cli/mcp/tools/tool_group.hpp"

namespace quorbelui::cli {

const MCPToolGroup& liveToolGroup();

// Checks every known argument's kind, in a fixed order, before building;
// throws LiveRuntimeFailure naming the first argument of the wrong kind.
LiveRequest liveRequestFromArguments(const MCPArguments& arguments);

}  // namespace quorbelui::cli
