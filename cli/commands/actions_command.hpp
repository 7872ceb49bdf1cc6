#pragma once
// Lists which probes of a scenario accept which action verbs.

#include <string>

#include "runtime/output/exit_code.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {

struct ActionsCommand {
  std::string scenario;

  ExitCode run(const CommandEnvironment& environment, bool pretty) const;
};

}  // namespace quorbelui::cli
