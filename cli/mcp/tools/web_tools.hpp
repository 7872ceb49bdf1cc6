#pragma once
// The web tools on headless browser sessions, and the request their arguments
// make.

#include <optional>
#include <string>

#include "cli/front_ends/web_request.hpp"
#include "cli/mcp/mcp_value.hpp"
#include "cli/mcp/tools/tool_group.hpp"

namespace quorbelui::cli {

const MCPToolGroup& webToolGroup();

// Checks every known argument's kind, in a fixed order, before building;
// throws LiveRuntimeFailure naming the first argument of the wrong kind.
WebRequest webRequestFromArguments(const MCPArguments& arguments);

}  // namespace quorbelui::cli
