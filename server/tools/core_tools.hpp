#pragma once
// The core tools on registered scenarios: list, render, verify, focus,
// actions, act, sweep and baseline drift. Their arguments are read by the
// tool-call handler itself.

#include "server/tools/tool_group.hpp"

namespace quorbelui::cli {

const MCPToolGroup& coreToolGroup();

}  // namespace quorbelui::cli
