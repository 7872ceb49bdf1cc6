#pragma once
// Notes the first of SIGINT, SIGTERM and SIGHUP that reaches the process
// while a consumer build runs, instead of letting it end the process, so the
// build can be stopped before the interruption is reported. The handler only
// writes the number to a pipe (async-signal-safe); `first()` reads it. A
// signal that was ignored when this was created stays ignored. The previous
// dispositions are restored when the value goes.

#include <optional>

#include <signal.h>

namespace quorbelui::cli {

class SignalInterruption {
 public:
  SignalInterruption();
  ~SignalInterruption();
  SignalInterruption(const SignalInterruption&) = delete;
  SignalInterruption& operator=(const SignalInterruption&) = delete;

  // The first signal noted so far; it stays the answer once noted.
  std::optional<int> first();

 private:
  static constexpr int kWatched[] = {SIGINT, SIGTERM, SIGHUP};
  static constexpr int kWatchedCount = 3;

  struct sigaction previous_[kWatchedCount] = {};
  bool replaced_[kWatchedCount] = {};
  int pipe_[2] = {-1, -1};
  int previousPipe_ = -1;
  std::optional<int> first_;
};

}  // namespace quorbelui::cli
