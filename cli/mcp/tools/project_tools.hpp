#pragma once
// The project-check and flow tools, and the requests their arguments make.

#include <optional>
#include <string>
#include <vector>

#include "cli/mcp/mcp_value.hpp"
#include "cli/mcp/tools/tool_group.hpp"

namespace quorbelui::cli {

struct CheckProjectRequest {
  std::optional<std::string> root;
  std::optional<std::string> filter;
  std::optional<bool> matrix;
  std::optional<std::string> matrixPreset;
  std::optional<std::string> format;

  friend bool operator==(const CheckProjectRequest&, const CheckProjectRequest&) = default;
};

struct FlowRunRequest {
  std::optional<std::string> specPath;
  std::optional<std::string> specJSON;
  std::optional<std::string> name;
  std::optional<std::string> scenario;
  std::optional<std::string> url;
  std::optional<std::vector<std::string>> actions;
  std::optional<std::string> expectText;

  friend bool operator==(const FlowRunRequest&, const FlowRunRequest&) = default;
};

const MCPToolGroup& projectToolGroup();

// Both check every known argument's kind, in a fixed order, before building;
// they throw LiveRuntimeFailure naming the first argument of the wrong kind.
CheckProjectRequest checkProjectRequestFromArguments(const MCPArguments& arguments);
FlowRunRequest flowRunRequestFromArguments(const MCPArguments& arguments);

// A flow's recorded steps from one text: a JSON array of strings as it is,
// else the comma-separated pieces, each trimmed; none for a blank text.
std::optional<std::vector<std::string>> flowActions(std::string_view text);

}  // namespace quorbelui::cli
