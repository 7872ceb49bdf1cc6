#pragma once
// The simulator tools, and the request their arguments make.

#include <optional>
#include <string>

#include "cli/mcp/mcp_value.hpp"
#include "cli/mcp/tools/tool_group.hpp"

namespace quorbelui::cli {

struct SimulatorRequest {
  std::optional<std::string> device;
  std::optional<std::string> bundleId;
  std::optional<std::string> appearance;
  std::optional<std::string> contentSize;
  std::optional<std::string> expectText;
  std::optional<std::string> action;
  std::optional<std::string> value;
  std::optional<double> x;
  std::optional<double> y;
  std::optional<double> endX;
  std::optional<double> endY;

  friend bool operator==(const SimulatorRequest&, const SimulatorRequest&) = default;
};

const MCPToolGroup& simulatorToolGroup();

// Checks every known argument's kind, in a fixed order, before building;
// throws LiveRuntimeFailure naming the first argument of the wrong kind.
SimulatorRequest simulatorRequestFromArguments(const MCPArguments& arguments);

}  // namespace quorbelui::cli
