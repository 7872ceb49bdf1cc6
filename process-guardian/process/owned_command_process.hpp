#pragma once
// One child process that this program started and answers for: it observes the
// child's exit without consuming it, stops it, reaps it, and never leaves a
// zombie or a straggler behind. Three kinds of child share the class: a target
// spawned through the guardian in a session of its own (`browser`), the forked
// guardian itself (`guardian`), and a command spawned directly in a process
// group of its own (`command`).
//
// Every operation takes the object's lock for its whole duration, waits
// included, so any thread may use the object; distinct objects never contend.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "process-guardian/process/launch_request.hpp"
#include "process-guardian/process/owned_command_failure.hpp"

namespace quorbelui::guardian {

class OwnedCommandProcess;

// A target started under a fresh guardian, and the owner's end of the lifeline
// between them. The caller owns `lifeline` and closes it exactly when the target
// is to end.
struct GuardianLaunch {
  std::unique_ptr<OwnedCommandProcess> guardian;
  std::unique_ptr<OwnedCommandProcess> target;
  std::int32_t lifeline = -1;
};

class OwnedCommandProcess final {
 public:
  using Failure = OwnedCommandFailure;

  struct Ownership {
    enum class Kind { guardian, command, browser };
    Kind kind = Kind::command;
    // Guardian only: the launch verified that the guardian leads its own process group.
    bool groupReady = false;

    static Ownership guardian(bool groupReady) { return {Kind::guardian, groupReady}; }
    static Ownership command() { return {Kind::command, false}; }
    static Ownership browser() { return {Kind::browser, false}; }
    friend bool operator==(const Ownership&, const Ownership&) = default;
  };

  // Starts a `command` child directly, in a process group of its own. Launch
  // failures name the program (OwnedCommandFailure::starting).
  static std::unique_ptr<OwnedCommandProcess> spawn(const LaunchRequest& request);
  // Starts the request's program through the process guardian. A negative
  // standard descriptor is refused with invalidLaunch. A failed launch leaves no
  // process behind.
  static GuardianLaunch launchThroughGuardian(const LaunchRequest& request);

  OwnedCommandProcess(pid_t processIdentifier, Ownership ownership);
  // Settles the child and drops any error: a `browser` is swept and reaped, a
  // `command` stopped with a grace of 0, a `guardian` stopped with a grace of 0.
  ~OwnedCommandProcess();
  OwnedCommandProcess(const OwnedCommandProcess&) = delete;
  OwnedCommandProcess& operator=(const OwnedCommandProcess&) = delete;

  pid_t processIdentifier() const { return pid_; }
  Ownership ownership() const { return ownership_; }

  // The exit code once the process has exited (128 + N after signal N), empty
  // while it runs. Never consumes the exit.
  std::optional<std::int32_t> status();
  // Whether the process has exited within `timeout` seconds; false at once for a
  // negative, infinite or not-a-number timeout; 0 only looks.
  bool waitForExitEvent(double timeout);
  // `command`: SIGTERM to the process group, up to `grace` seconds, SIGKILL to
  // the group, then reaps and returns the exit code.
  std::int32_t stop(double grace);

  // The steps that the guarded process and the browser compose; each takes the
  // lock for its own duration.
  std::optional<std::int32_t> peekExit(bool force, bool blocking);
  bool waitForExit(double timeout);
  // `browser`: SIGTERM to the target's pid unless it already exited.
  void terminate();
  // `browser`: SIGKILL to every process of the target's session, within 2000 ms.
  void sweepSession();
  // `browser`: waits up to 5 s for the exit, then reaps.
  void awaitExitAndReap();
  // `guardian`: waits up to `grace` seconds for the guardian to end by itself,
  // then kills its group, waits for it and reaps it.
  void stopGuardian(double grace);

 private:
  static std::unique_ptr<OwnedCommandProcess> spawnCommand(const LaunchRequest& request);
  static GuardianLaunch launchGuardian(const LaunchRequest& request);

  struct State {
    bool reaped = false;
    std::optional<std::int32_t> exitCode;
    std::optional<std::int32_t> retentionFailure;
  };

  std::optional<std::int32_t> peekExitLocked(bool force, bool blocking);
  bool waitForExitLocked(double timeout);
  bool waitUntilExitLocked(double seconds);
  std::int32_t stopCommandLocked(double grace);
  void signalGroupLocked(int signal);
  void reapLocked();
  // The entry checks of the target and guardian steps: a retention failure is
  // thrown, a reaped process needs nothing (false), the wrong kind is refused.
  bool enterLocked(Ownership::Kind kind) const;
  void terminateLocked();
  void sweepSessionLocked();
  void awaitExitAndReapLocked();
  void stopGuardianLocked(double grace);

  const pid_t pid_;
  const Ownership ownership_;
  std::mutex lock_;
  State state_;
};

}  // namespace quorbelui::guardian
