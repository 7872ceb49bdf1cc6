#pragma once
// Reads, presses or acts on a running application through its accessibility
// surfaces, with nothing adopted in the application itself. One run does one
// thing, the first that applies: press at a structural path, press by name,
// act on a path, print every surface, or print the chosen surface's tree
// (with sampled colours when asked).

#include <optional>
#include <string>
#include <vector>

#include "runtime/output/exit_code.hpp"
#include "runtime/output/output_sink.hpp"
#include "live/runtime/live_services.hpp"
#include "live/runtime/live_target.hpp"
#include "runtime/environment/command_environment.hpp"
#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

// An act request that cannot run, refused before the application is touched;
// or every surface of the application failed to read.
class InspectProblem : public Error {
 public:
  enum class Case { unknownAction, actNeedsPath, noSurfaceRead };

  static InspectProblem unknownAction(const std::string& verb);
  static InspectProblem actNeedsPath();
  // Names each surface tried with its failure.
  static InspectProblem noSurfaceRead(long pid, const std::vector<witness::SurfaceTree>& entries);

  Case errorCase() const { return case_; }

 private:
  InspectProblem(Case c, const std::string& text) : Error(text), case_(c) {}
  Case case_;
};

struct InspectCommand {
  using Problem = InspectProblem;

  LiveTarget target;
  std::optional<std::string> press;
  std::optional<std::string> pressPath;
  std::optional<std::string> path;
  std::optional<std::string> act;
  std::optional<std::string> value;
  bool colors = false;

  // Pressing by path or name in a running process, on its first window.
  static InspectCommand pressing(std::int32_t pid, std::optional<std::string> press,
                                 std::optional<std::string> pressPath);

  // The body: prints one JSON document and returns pass, or throws.
  ExitCode perform(LiveServices& services, OutputSink& output, bool pretty) const;
  // The body under the command runner: a failure is one error line and couldNotVerify.
  ExitCode run(const CommandEnvironment& environment, LiveServices& services, bool pretty) const;
};

}  // namespace quorbelui::cli
