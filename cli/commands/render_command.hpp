#pragma once
// Prints a scenario's settled semantic tree, or with pixels its pixel-render
// report: the tree, the path of the capture's PNG and the capture's facts.

#include <string>

#include "runtime/output/exit_code.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {

struct RenderCommand {
  std::string scenario;
  bool pixels = false;
  bool colors = false;  // read only with pixels

  ExitCode run(const CommandEnvironment& environment, bool pretty) const;
};

}  // namespace quorbelui::cli
