#pragma once
// Judges a semantic tree that another renderer produced, read as JSON from a
// file or standard input, with the standard rules; or, observed from a web
// page, with the web rules and the page's own viewport.

#include <string>

#include "runtime/output/exit_code.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {

struct JudgeCommand {
  std::string treePath;  // a file path, or "-" for standard input
  double viewportWidth = 0;
  double viewportHeight = 0;
  std::string scenarioName;
  bool externallyObserved = false;
  bool webObserved = false;

  // Prints the quorbel (JSON, or the summary) and returns pass or
  // quorbelFailed from its status; a failure becomes one error line and
  // couldNotVerify.
  ExitCode run(const CommandEnvironment& environment, bool pretty, bool summary) const;
};

}  // namespace quorbelui::cli
