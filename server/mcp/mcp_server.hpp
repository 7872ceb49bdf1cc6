#pragma once
// The tool catalogue, the tool-to-method routing and the payload decoding of
// a tool call.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/mcp_protocol/mcp_tool.hpp"
#include "server/mcp_protocol/mcp_value.hpp"
#include "server/tools/flow_tools.hpp"
#include "server/tools/live_tools.hpp"
#include "server/tools/project_tools.hpp"
#include "server/tools/simulator_tools.hpp"
#include "server/tools/tool_group.hpp"
#include "server/tools/web_tools.hpp"

namespace quorbelui::cli {

// The payloads a tool call's arguments make beside the shared arguments.
struct MCPPayloads {
  std::optional<LiveRequest> live;
  std::optional<WebRequest> web;
  std::optional<SimulatorRequest> simulator;
  std::optional<CheckProjectRequest> checkProject;
  std::optional<FlowRunRequest> flowRun;
};

struct MCPServer {
  MCPServer() = delete;

  // The groups whose tools the catalogue lists.
  static const std::vector<const MCPToolGroup*>& groups();
  // Every group's tools ordered by catalogue number, built afresh.
  static std::vector<MCPTool> tools();
  // The dispatcher method of a tool name; none for a name outside the catalogue.
  static std::optional<std::string> daemonMethod(std::string_view toolName);
  // Runs the decoders that the method (and, for visualize, the arguments)
  // call for, in a fixed order; throws the first decoder's LiveRuntimeFailure.
  static MCPPayloads decodePayloads(std::string_view method, const MCPArguments& arguments);
};

}  // namespace quorbelui::cli
