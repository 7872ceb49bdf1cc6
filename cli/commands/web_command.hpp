#pragma once
// The body of `quorbelui web <operation> [url]`: the command-line client of
// the daemon's browser sessions. It makes sure a daemon serves the socket
// (starting one that outlives the command), sends one web request (two for
// `verify` with a URL: "web_open" first), prints the answer and exits with
// the status it means. It never drives a browser itself.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/output/exit_code.hpp"
#include "front_ends/web/web_request.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {

struct WebCommand {
  // The eleven operations in their order; the method is "web_" + the name.
  static constexpr std::string_view operations[] = {"list",     "open", "render",  "verify",  "act",  "upload",
                                                    "download", "eval", "capture", "handoff", "close"};
  static bool isOperation(std::string_view name);

  std::string operation;
  WebRequest request;
  std::optional<std::string> socket;
  bool pretty = false;

  // Prints the outcome on the environment's output; 2 with one
  // "quorbelui: " line when no answer can be had.
  ExitCode run(const CommandEnvironment& environment) const;
};

}  // namespace quorbelui::cli
