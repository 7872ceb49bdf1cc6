#pragma once
// The orderly end of a long-running mode on SIGTERM or SIGINT: the mode winds
// down its own work, its sessions are closed, its socket file is removed, and
// the process exits with 128 plus the signal number (143 or 130). A further
// signal while that runs ends the process at once.
//
// The handling is process-wide: whichever thread a signal lands on, the
// handler writes its number to a pipe that a watcher thread reads, so threads
// started before or after installation need no signal mask of their own, and
// the watcher takes the signals even when every other thread blocks them. The
// handler does nothing else (it must stay async-signal-safe). Installations
// nest: the latest is in force until it is uninstalled, and on a signal it
// winds down its own work, closes its sessions and removes its socket, then
// hands the signal to the installation it nests in, which ends the process.
// A program that a child process runs starts with the default dispositions
// again.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>

#include "runtime/process/bound_socket.hpp"

namespace quorbelui::cli {

class RuntimeShutdown {
 public:
  // Closes every session; returns the description of each failure.
  using CloseSessions = std::function<std::vector<std::string>()>;
  // Winds down the mode's own work; returns when it has finished.
  using BeforeExit = std::function<void()>;

  // How long the mode's own work may take to wind down before the sessions
  // are closed and the process ends regardless.
  static constexpr std::chrono::milliseconds kWindDownLimit{5000};

  // Installs the handling at once, from any thread.
  RuntimeShutdown(CloseSessions closeSessions, std::optional<BoundSocket> socket, BeforeExit beforeExit,
                  std::chrono::milliseconds windDownLimit = kWindDownLimit);
  // Uninstalls.
  ~RuntimeShutdown();
  RuntimeShutdown(const RuntimeShutdown&) = delete;
  RuntimeShutdown& operator=(const RuntimeShutdown&) = delete;

  // From any thread: the socket file to remove at shutdown, once it is bound.
  void setSocket(BoundSocket socket);

  // Gives the signals their previous dispositions again. Call it on the thread
  // that installed. A shutdown that has begun is not stopped (nor one for a
  // signal that arrived before this call): this then waits for it to end the
  // process, or to hand the signal on.
  void uninstall();

 private:
  static constexpr std::size_t kSignalCount = 2;

  void watch();
  void takeSignals();
  void begin(int signalNumber);
  void shutDown(int signalNumber);
  void windDown();

  CloseSessions closeSessions_;
  std::mutex socketMutex_;
  std::optional<BoundSocket> socket_;  // guarded by socketMutex_
  BeforeExit beforeExit_;
  std::chrono::milliseconds windDownLimit_;
  struct sigaction previous_[kSignalCount] = {};
  std::size_t replaced_ = 0;      // how many dispositions are ours, in installation order
  int signalPipe_[2] = {-1, -1};  // read end, write end
  int previousPipe_ = -1;         // the write end of the installation this one nests in
  bool pipeInForce_ = false;
  int stopFd_ = -1;
  bool stopping_ = false;  // touched by the watcher thread only
  std::atomic<bool> shutdownBegun_{false};
  std::thread shutdownThread_;
  std::thread watcher_;
};

}  // namespace quorbelui::cli
