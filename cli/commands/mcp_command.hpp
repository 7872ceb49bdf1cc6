#pragma once
// The MCP server in this process: serves the tool catalogue over standard
// input and output until the input ends. Writes nothing of its own; ends with
// pass, or couldNotVerify when the web sessions did not all close.

#include "runtime/output/exit_code.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {

struct MCPCommand {
  ExitCode run(const CommandEnvironment& environment) const;
};

}  // namespace quorbelui::cli
