#pragma once
// The flow_run tool, and the request its arguments make.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/vocabulary/flow_run_request.hpp"
#include "server/mcp_protocol/mcp_value.hpp"
#include "server/tools/tool_group.hpp"

namespace quorbelui::cli {

const MCPToolGroup& flowToolGroup();

// Checks every known argument's kind, in a fixed order, before building;
// throws LiveRuntimeFailure naming the first argument of the wrong kind.
FlowRunRequest flowRunRequestFromArguments(const MCPArguments& arguments);

// A flow's recorded steps from one text: a JSON array of strings as it is,
// else the comma-separated pieces, each trimmed; none for a blank text.
std::optional<std::vector<std::string>> flowActions(std::string_view text);

}  // namespace quorbelui::cli
