#pragma once
// The simulator tools, and the request their arguments make.

#include <optional>
#include <string>

#include "cli/daemon/simulator_request.hpp"
#include "cli/mcp/mcp_value.hpp"
#include "cli/mcp/tools/tool_group.hpp"

namespace quorbelui::cli {

const MCPToolGroup& simulatorToolGroup();

// Checks every known argument's kind, in a fixed order, before building;
// throws LiveRuntimeFailure naming the first argument of the wrong kind.
SimulatorRequest simulatorRequestFromArguments(const MCPArguments& arguments);

}  // namespace quorbelui::cli
