#pragma once
// The project-check tool, and the request its arguments make.

#include <optional>
#include <string>
#include <vector>

#include "server/vocabulary/check_project_request.hpp"
#include "server/mcp_protocol/mcp_value.hpp"
#include "server/tools/tool_group.hpp"

namespace quorbelui::cli {

const MCPToolGroup& projectToolGroup();

// Checks every known argument's kind, in a fixed order, before building;
// throws LiveRuntimeFailure naming the first argument of the wrong kind.
CheckProjectRequest checkProjectRequestFromArguments(const MCPArguments& arguments);

}  // namespace quorbelui::cli
