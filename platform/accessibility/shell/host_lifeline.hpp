#pragma once
// Ends a short-lived host process when the process that launched it goes away
// or when its lifetime has passed, whichever comes first. The launcher names
// itself in QUORBELUI_WITNESS_PARENT_PID; the lifetime is the host's own.
//
//   HostLifeline::arm(lifetime);   // before running the host's loop

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "platform/accessibility/session/bus_folder.hpp"

namespace quorbelui::platform::accessibility::HostLifeline {

inline constexpr const char* parentVariable = "QUORBELUI_WITNESS_PARENT_PID";

// One watch on a thread of its own: a monotonic timer and, when a parent is
// known, the parent's exit. The first to fire calls the action, once; the
// thread then ends. Destroying the handle ends an unfired watch without
// calling the action.
class Handle {
 public:
  Handle(int timer, int parent, int wake, std::function<void()> action);
  ~Handle();
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  // Whether the parent's exit is watched.
  bool watchesParent() const { return parent_ >= 0; }

 private:
  int timer_;
  int parent_;
  int wake_;
  std::thread thread_;
};

// The parent's pid: the variable as a decimal 32-bit integer with an optional
// sign and nothing else, greater than 1; none otherwise.
std::optional<std::int32_t> parentPID(const EnvironmentLookup& environment = processEnvironment);

// Starts the watch: the timer fires max(lifetime, 0) seconds from now (at
// once when it is 0 or less, or not a number). A parent that is already gone
// calls the action at once.
std::unique_ptr<Handle> install(std::optional<std::int32_t> parentPID, double lifetime, std::function<void()> action);

// Installs for this process's environment with the action that removes the
// process's socket from the bus folder and ends the process at once with
// status 0 (no exit handlers, nothing flushed). The one process-wide handle
// replaces the one of an earlier call.
void arm(double lifetime);

}  // namespace quorbelui::platform::accessibility::HostLifeline
