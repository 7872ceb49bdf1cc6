#pragma once
// Performs one action on a scenario probe and prints the judged step.

#include <string>

#include "runtime/output/exit_code.hpp"
#include "server/vocabulary/daemon_action.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {

struct ActCommand {
  std::string scenario;
  DaemonAction action;
  bool includeTree = false;

  // The finiteness of the value, then the translation of the action; throws
  // the validation error or the translation error.
  static void check(const DaemonAction& action);

  // Prints the step result; quorbelFailed when the step's quorbel fails.
  ExitCode run(const CommandEnvironment& environment, bool pretty) const;
};

}  // namespace quorbelui::cli
