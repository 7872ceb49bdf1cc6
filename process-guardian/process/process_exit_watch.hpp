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
  // A process that is already gone runs the action at once; when the watch
  // cannot be set up otherwise (no descriptor, no thread), there is none.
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
