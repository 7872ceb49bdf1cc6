#pragma once
// The tool that draws a scenario, a live application or a web page as an SVG
// wireframe and answers with the file's path. Its live and web arguments are
// decoded by the server's payload routing.

#include "server/tools/tool_group.hpp"

namespace quorbelui::cli {

const MCPToolGroup& visualizeToolGroup();

}  // namespace quorbelui::cli
