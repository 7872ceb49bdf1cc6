#include "server/mcp/mcp_server.hpp"

#include <algorithm>

#include "server/tools/core_tools.hpp"
#include "server/tools/runner_tools.hpp"
#include "server/tools/visualize_tool.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kVisualize = "visualize";

bool visualizeWith(std::string_view method, const MCPArguments& arguments,
                   std::initializer_list<std::string_view> keys) {
  if (method != kVisualize) return false;
  return std::any_of(keys.begin(), keys.end(), [&](std::string_view key) { return arguments.count(std::string(key)); });
}

}  // namespace

const std::vector<const MCPToolGroup*>& MCPServer::groups() {
  static const std::vector<const MCPToolGroup*> all{&coreToolGroup(),    &runnerToolGroup(), &visualizeToolGroup(),
                                                    &liveToolGroup(),    &webToolGroup(),    &simulatorToolGroup(),
                                                    &projectToolGroup(), &flowToolGroup()};
  return all;
}

std::vector<MCPTool> MCPServer::tools() {
  std::vector<MCPCatalogueEntry> entries;
  for (const MCPToolGroup* group : groups()) {
    std::vector<MCPCatalogueEntry> more = group->tools();
    entries.insert(entries.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const MCPCatalogueEntry& a, const MCPCatalogueEntry& b) { return a.number < b.number; });
  std::vector<MCPTool> tools;
  tools.reserve(entries.size());
  for (MCPCatalogueEntry& entry : entries) tools.push_back(std::move(entry.tool));
  return tools;
}

std::optional<std::string> MCPServer::daemonMethod(std::string_view toolName) {
  for (const MCPToolGroup* group : groups())
    if (std::optional<std::string> method = group->method(toolName)) return method;
  return std::nullopt;
}

MCPPayloads MCPServer::decodePayloads(std::string_view method, const MCPArguments& arguments) {
  MCPPayloads payloads;
  if (method.starts_with("live_") || visualizeWith(method, arguments, {"pid", "app"}))
    payloads.live = liveRequestFromArguments(arguments);
  if (method.starts_with("web_") || visualizeWith(method, arguments, {"profile"}))
    payloads.web = webRequestFromArguments(arguments);
  if (method.starts_with("simulator_")) payloads.simulator = simulatorRequestFromArguments(arguments);
  if (method == "check_project") payloads.checkProject = checkProjectRequestFromArguments(arguments);
  if (method == "flow_run") payloads.flowRun = flowRunRequestFromArguments(arguments);
  return payloads;
}

}  // namespace quorbelui::cli
