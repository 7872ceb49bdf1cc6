#pragma once
// Notes the first of the watched signals (SIGINT, SIGTERM and SIGHUP unless
// told otherwise) that reaches the process, instead of letting it end the
// process, so that a consumer build or the runner broker can stop its child
// before it ends. The handler only
// writes the number to a pipe (async-signal-safe); `first()` reads it. A
// signal that was ignored when this was created stays ignored. The previous
// dispositions are restored when the value goes. Installations nest: the
// latest hears the signals, and when it goes a signal it noted is passed on
// to the one it nests in.

#include <optional>
#include <vector>

#include <signal.h>

namespace quorbelui::cli {

class SignalInterruption {
 public:
  explicit SignalInterruption(std::vector<int> watched = {SIGINT, SIGTERM, SIGHUP});
  ~SignalInterruption();
  SignalInterruption(const SignalInterruption&) = delete;
  SignalInterruption& operator=(const SignalInterruption&) = delete;

  // The first signal noted so far; it stays the answer once noted.
  std::optional<int> first();

 private:
  std::vector<int> watched_;
  std::vector<struct sigaction> previous_;
  std::vector<bool> replaced_;
  int pipe_[2] = {-1, -1};
  int previousPipe_ = -1;
  std::optional<int> first_;
};

}  // namespace quorbelui::cli
