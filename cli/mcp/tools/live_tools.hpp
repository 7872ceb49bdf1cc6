#pragma once
// The live tools on running applications, and the request their arguments
// make.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/mcp/mcp_value.hpp"
#include "cli/mcp/tools/tool_group.hpp"

namespace quorbelui::cli {

struct LiveRequest {
  std::optional<std::int32_t> pid;
  std::optional<std::string> app;
  std::string surface = "window:0";
  std::optional<std::string> path;
  std::optional<std::string> action;
  std::optional<std::string> value;
  std::optional<std::string> expectText;
  double timeout = 5.0;
  std::optional<std::string> detail;
  std::optional<std::int64_t> maxFindings;
  std::optional<std::string> target;
  std::optional<std::string> navigate;
  std::optional<std::string> navigateSurface;
  std::optional<std::string> outputPath;
  std::optional<std::string> baselinePath;
  std::optional<std::string> targetText;
  std::optional<bool> includeRectangles;
  std::optional<bool> activate;
  std::optional<std::string> script;
  std::optional<std::string> language;
  std::optional<bool> allowMenuActivate;

  friend bool operator==(const LiveRequest&, const LiveRequest&) = default;
};

const MCPToolGroup& liveToolGroup();

// Checks every known argument's kind, in a fixed order, before building;
// throws LiveRuntimeFailure naming the first argument of the wrong kind.
LiveRequest liveRequestFromArguments(const MCPArguments& arguments);

}  // namespace quorbelui::cli
