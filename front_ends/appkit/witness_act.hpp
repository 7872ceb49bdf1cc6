#pragma once
// The witnessed act: one element of an AppKit subject, shown by the
// project's runner in a witness host, acted on through accessibility; both
// trees judged, diffed, and an act that changed nothing reported as an error
// finding. Shared by `appkit --act` and the daemon's judge_appkit act.

#include <string>
#include <vector>

#include "runtime/output/exit_code.hpp"
#include "front_ends/appkit/appkit_command.hpp"
#include "front_ends/appkit/witness_act_report.hpp"
#include "front_ends/appkit/witness_act_request.hpp"
#include "platform/foundation/error.hpp"
#include "witness/host/witness_host_process.hpp"

namespace quorbelui::cli {

class CommandEnvironment;

class ActFailure : public Error {
 public:
  enum class Case { targetNotFound, other, notTrusted };
  // "no element at structural path '<path>' in the witnessed tree; actionable paths: <paths or (none)>"
  static ActFailure targetNotFound(const std::string& path, const std::vector<std::string>& actionable);
  static ActFailure other(const std::string& message);
  // "Accessibility is not granted to the process running quorbelui; --act needs it"
  static ActFailure notTrusted();
  Case failureCase() const { return case_; }

 private:
  ActFailure(Case failureCase, const std::string& description) : Error(description), case_(failureCase) {}
  Case case_;
};

// One act through a fresh witness host of the runner (prefix "witness", 30 s,
// ready 20 s, settle 3 s). A path that does not resolve costs a second host,
// for the actionable paths of targetNotFound; other errors pass through.
witness::WitnessActObservation witnessAct(const std::string& runner, const std::string& subject,
                                          const WitnessActRequest& request);

// The trust check, then the access's act; every failure an ActFailure (an
// error of another kind as "could not act on '<subject>': <text>").
witness::WitnessActObservation observeWitnessAct(const AppKitCommand::WitnessAccess& access, const std::string& runner,
                                                 const std::string& subject, const WitnessActRequest& request);

// Both trees judged with the standard rules (a viewport side not above 0 is
// the tree's own), the act-no-effect finding and FAIL when nothing changed,
// and the delta.
WitnessActReport judgeWitnessAct(const witness::WitnessActObservation& observation, const WitnessActRequest& request,
                                 const std::string& subject, double viewportWidth, double viewportHeight);

// The act as `appkit --act` runs it: the report (or its summary) on
// standard output; pass when the tree changed and the after quorbel passed,
// quorbelFailed otherwise, couldNotVerify with one "quorbelui: " line on a failure.
ExitCode runWitnessAct(const AppKitCommand& command, const WitnessActRequest& request, const std::string& subject,
                       const CommandEnvironment& environment, bool pretty, bool summary);

}  // namespace quorbelui::cli
