#pragma once
// A child that must not outlive this program: a target spawned through the
// process guardian, the guardian watching this process, and the lifeline that
// ties them. The lifeline closes as soon as the target exits, so the guardian
// sweeps whatever the target left in its session even while this program lives
// on. `stop` ends the target, its whole session and the guardian, reaps both
// and returns the target's exit code.
//
// Lock order: the final-code lock first, then one process lock at a time.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "process-guardian/process/launch_request.hpp"
#include "process-guardian/process/owned_command_process.hpp"
#include "process-guardian/process/process_exit_watch.hpp"
#include "process-guardian/process/process_lifetime.hpp"

namespace quorbelui::guardian {

class GuardedProcess final {
 public:
  using Failure = OwnedCommandFailure;

  // launchThroughGuardian, then the construction below.
  static std::unique_ptr<GuardedProcess> spawn(const LaunchRequest& request);

  // Takes over a guardian launch; errors here are dropped.
  explicit GuardedProcess(GuardianLaunch launch);
  // finish with a guardian grace of 0, errors dropped.
  ~GuardedProcess();
  GuardedProcess(const GuardedProcess&) = delete;
  GuardedProcess& operator=(const GuardedProcess&) = delete;

  pid_t processIdentifier() const { return pid_; }

  // The target's exit code once it exited, empty while it runs; fails with
  // guardianUnavailable when the guardian died while the target runs.
  std::optional<std::int32_t> status();
  // Whether the target exited within `timeout` seconds (false at once for a
  // negative, infinite or not-a-number timeout).
  bool waitForExitEvent(double timeout);
  // SIGTERM to the target unless a final code is recorded.
  void requestTermination();
  // SIGTERM, up to `grace` seconds, then finish with a guardian grace of 0.
  // A negative or non-finite grace fails with invalidLaunch.
  std::int32_t stop(double grace);
  // Closes the lifeline, stops and reaps the guardian (waiting up to
  // `guardianGrace` seconds for it to end by itself), kills the target's session,
  // reaps the target and records its code. Once recorded, answers it at once.
  std::int32_t finish(double guardianGrace);

 private:
  std::int32_t finishLocked(double guardianGrace);

  std::mutex completedCodeLock_;
  std::optional<std::int32_t> completedCode_;
  std::unique_ptr<OwnedCommandProcess> guardian_;
  std::unique_ptr<OwnedCommandProcess> child_;
  ProcessLifetime lifetime_;
  ProcessExitWatch exitSource_;
  pid_t pid_;
};

}  // namespace quorbelui::guardian
