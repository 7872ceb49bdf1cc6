#pragma once
// Judges one accessibility surface of a running application with the
// standard rules. A tree read from outside carries no probe ids, so the
// kernel's probe guard is off and a check of its own takes its place: a tree
// with nothing but groups below its root fails. Colours that cannot be
// sampled for want of permission or of window content are skipped with a
// warning instead of ending the command.

#include <utility>
#include <vector>

#include "runtime/output/exit_code.hpp"
#include "runtime/output/output_sink.hpp"
#include "live/runtime/live_services.hpp"
#include "live/runtime/live_target.hpp"
#include "runtime/environment/command_environment.hpp"
#include "kernel/lint/quorbel.hpp"

namespace quorbelui::cli {

struct LiveJudgeCommand {
  LiveTarget target;
  bool colors = false;
  // Not greater than 0: the root's own size.
  double viewportWidth = 0;
  double viewportHeight = 0;
  std::string scenarioName;

  // The surface's tree and the findings the observation itself made.
  std::pair<SemanticNode, std::vector<Finding>> observe(LiveServices& services, long pid) const;
  Quorbel judge(const SemanticNode& tree, std::vector<Finding> observed) const;

  // Prints the quorbel (JSON, or the summary) and returns pass or quorbelFailed; throws otherwise.
  ExitCode perform(LiveServices& services, OutputSink& output, bool pretty, bool summary) const;
  ExitCode run(const CommandEnvironment& environment, LiveServices& services, bool pretty, bool summary) const;
};

}  // namespace quorbelui::cli
