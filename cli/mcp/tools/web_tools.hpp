#pragma once
// The web tools on headless browser sessions, and the request their arguments
// make.

#include <optional>
#include <string>

#include "cli/mcp/mcp_value.hpp"
#include "cli/mcp/tools/tool_group.hpp"

namespace quorbelui::cli {

struct WebRequest {
  std::string profile = "default";
  std::optional<std::string> url;
  std::optional<std::string> node;
  std::optional<std::string> action;
  std::optional<std::string> text;
  std::optional<std::string> credential;
  std::optional<std::string> key;
  std::optional<std::string> modifiers;
  std::optional<std::string> expectText;
  std::optional<std::string> files;
  std::optional<std::string> outputDir;
  std::optional<std::string> outputPath;
  std::optional<std::string> baselinePath;
  std::optional<std::string> expression;
  std::optional<std::string> cdpURL;
  std::optional<std::string> expectURL;
  std::optional<double> timeout;
  std::optional<bool> keepHeaded;

  friend bool operator==(const WebRequest&, const WebRequest&) = default;
};

const MCPToolGroup& webToolGroup();

// Checks every known argument's kind, in a fixed order, before building;
// throws LiveRuntimeFailure naming the first argument of the wrong kind.
WebRequest webRequestFromArguments(const MCPArguments& arguments);

}  // namespace quorbelui::cli
