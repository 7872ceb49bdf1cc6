#pragma once
// The warm daemon in this process: `start` serves the socket until it is
// stopped, `stop` takes a live daemon's socket away, `status` says whether one
// answers. Writes its own diagnostics; ends with pass or couldNotVerify.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/output/exit_code.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {

struct DaemonCommand {
  enum class Action { start, stop, status };
  // "start", "stop" or "status"; none for any other text.
  static std::optional<Action> actionFromRawValue(std::string_view text);

  Action action = Action::status;
  // None: the environment's own daemon socket.
  std::optional<std::string> socketPath;

  ExitCode run(const CommandEnvironment& environment) const;
};

}  // namespace quorbelui::cli
