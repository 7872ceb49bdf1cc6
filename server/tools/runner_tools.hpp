#pragma once
// The tool that judges a project's declared AppKit runner. Its arguments are
// read by the tool-call handler itself.

#include "server/tools/tool_group.hpp"

namespace quorbelui::cli {

const MCPToolGroup& runnerToolGroup();

}  // namespace quorbelui::cli
