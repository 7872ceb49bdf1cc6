#pragma once
// Renders a scenario, judges it and prints the quorbel.

#include <string>

#include "runtime/output/exit_code.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {

struct VerifyCommand {
  std::string scenario;
  bool useBaseline = false;
  bool includeTree = false;
  bool crossValidate = false;

  // The quorbel's JSON (or its summary); quorbelFailed when it fails.
  ExitCode run(const CommandEnvironment& environment, bool pretty, bool summary) const;
};

}  // namespace quorbelui::cli
