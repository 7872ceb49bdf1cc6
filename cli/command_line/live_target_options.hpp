#pragma once
// The options that name a running application for the live commands: a
// process id, or an application to launch fresh with its arguments,
// environment and time-out; and the surface to read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line/command_line.hpp"
#include "live/runtime/live_target.hpp"

namespace quorbelui::cli {

struct LiveTargetOptions {
  std::optional<std::int32_t> pid;
  std::optional<std::string> app;
  std::vector<std::string> launchArgs;
  std::vector<std::string> launchEnv;
  double launchTimeout = 20;
  std::string surface = "window:0";

  void declare(CommandDeclaration& declaration);
  // The target as given; a malformed --launch-env entry is refused.
  LiveTarget liveTarget() const;
  // Whether --pid or --app was given.
  bool namesApplication() const { return pid || app; }
};

}  // namespace quorbelui::cli
