#pragma once
// The simulator tools, and the request their arguments make.

#include <optional>
#include <string>

#include "server/vocabulary/simulator_request.hpp"
#include "server/mcp_protocol/mcp_value.hpp"
#include "server/tools/tool_group.hpp"

namespace quorbelui::cli {

const MCPToolGroup& simulatorToolGroup();

// Checks every known argument's kind, in a fixed order, before building;
// throws LiveRuntimeFailure naming the first argument of the wrong kind.
SimulatorRequest simulatorRequestFromArguments(const MCPArguments& arguments);

}  // namespace quorbelui::cli
