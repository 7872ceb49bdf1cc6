#pragma once
// The orderly end of a long-running mode on SIGTERM or SIGINT: the mode winds
// down its own work, its sessions are closed, its socket file is removed, and
// the process exits with 128 plus the signal number (143 or 130). A further
// signal while that runs ends the process at once.
//
// The signals are blocked and read from a signal file descriptor by a watcher
// thread, so install on the main thread before any other thread starts: a
// thread that does not block them would take them with their old effect.
// Blocked signals stay blocked in child processes, so a child started while
// installed must have its signal mask reset.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>

#include "cli/runtime/bound_socket.hpp"

namespace quorbelui::cli {

class RuntimeShutdown {
 public:
  // Closes every session; returns the description of each failure.
  using CloseSessions = std::function<std::vector<std::string>()>;
  // Winds down the mode's own work; returns when it has finished.
  using BeforeExit = std::function<void()>;

  // Installs the handling at once.
  RuntimeShutdown(CloseSessions closeSessions, std::optional<BoundSocket> socket, BeforeExit beforeExit);
  // Uninstalls.
  ~RuntimeShutdown();
  RuntimeShutdown(const RuntimeShutdown&) = delete;
  RuntimeShutdown& operator=(const RuntimeShutdown&) = delete;

  // Gives the signals their previous effect again. Call it on the thread that
  // installed. A shutdown that has begun is not stopped: this then waits for
  // it to end the process.
  void uninstall();

 private:
  void watch();
  void shutDown(int signalNumber);

  CloseSessions closeSessions_;
  std::optional<BoundSocket> socket_;
  BeforeExit beforeExit_;
  sigset_t handled_{};
  sigset_t previouslyBlocked_{};
  int signalFd_ = -1;
  int stopFd_ = -1;
  bool stopping_ = false;  // touched by the watcher thread only
  std::atomic<bool> shutdownBegun_{false};
  std::thread shutdownThread_;
  std::thread watcher_;
};

}  // namespace quorbelui::cli
