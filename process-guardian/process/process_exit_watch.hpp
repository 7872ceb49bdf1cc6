#pragma once
// Runs one action on a thread of its own when a process exits (as a zombie or
// reaped), noticed through a pidfd rather than by polling. Cancelling, or
// destroying the watch, ends the thread; the action never runs after that.

#include <sys/types.h>

#include <functional>
#include <thread>

namespace quorbelui::guardian {

class ProcessExitWatch final {
 public:
  // When the process cannot be watched (already gone), the action runs at once.
  ProcessExitWatch(pid_t pid, std::function<void()> onExit);
  ~ProcessExitWatch() { cancel(); }
  ProcessExitWatch(const ProcessExitWatch&) = delete;
  ProcessExitWatch& operator=(const ProcessExitWatch&) = delete;

  void cancel();

 private:
  int pidfd_ = -1;
  int wake_ = -1;
  std::thread thread_;
};

}  // namespace quorbelui::guardian
