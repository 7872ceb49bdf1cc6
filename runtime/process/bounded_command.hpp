#pragma once
// One external program run to completion under a wall-clock deadline and a cap
// on the bytes it writes. The child is a guarded process (its own session,
// killed with this program); its standard output, and standard error when
// asked, go to private files in the temporary folder whose sizes are checked
// every 20 ms and which are read whole once it ended. Standard input is
// /dev/null. Nothing outlives the call: no child, no capture file.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "runtime/process/bounded_command_failure.hpp"

namespace quorbelui::cli::BoundedCommand {

using Failure = BoundedCommandFailure;

// Marks a process to which a command was handed as a project runner; never inherited.
inline constexpr const char* kDelegatedVariable = "QUORBELUI_PROJECT_RUNNER_DELEGATED";

struct Request {
  std::filesystem::path executable;  // run as given, no PATH search
  std::vector<std::string> arguments;
  std::filesystem::path directory;
  // Set on top of the inherited environment, replacing inherited values.
  std::map<std::string, std::string> environment;
  double timeLimit = 60;                  // seconds, from the start of the child
  std::int64_t maxOutputBytes = 8388608;  // standard output plus captured standard error
  bool captureStandardError = true;
  // When present, only these inherited variables pass ("LC_*" names a prefix).
  std::optional<std::vector<std::string>> inheritedVariables;
};

struct Result {
  std::int32_t code = 0;  // exit code, or 128 + signal
  std::string output;
  std::string error;  // empty unless standard error was captured
  friend bool operator==(const Result&, const Result&) = default;
};

// Throws Failure (invalidLimits before anything is created; timeout,
// excessiveOutput, temporaryFile, cancelled after), a launch failure of the
// guarded process, or a FileError when a capture file cannot be read.
Result run(const Request& request, std::stop_token stop = {});

// The child's environment: `inherited` without the delegation variable (and,
// with an allow-list, without what it does not name), then `request.environment`.
std::map<std::string, std::string> childEnvironment(const Request& request,
                                                    const std::map<std::string, std::string>& inherited);

}  // namespace quorbelui::cli::BoundedCommand
