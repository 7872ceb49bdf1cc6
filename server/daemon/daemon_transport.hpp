#pragma once
// The daemon's Unix-socket server: takes the socket path over, accepts
// connections on a background thread into a bounded queue, and serves them
// strictly one after the other on the serving thread. It stops when asked,
// when its condition says so, when its socket file is no longer its own, or
// when accepting fails; then queued connections are closed unanswered and
// the socket file is removed.

#include <atomic>
#include <functional>
#include <string>

#include "runtime/process/build_guard.hpp"
#include "server/daemon/connection_handler.hpp"
#include "server/daemon/request_deadline.hpp"
#include "runtime/process/bound_socket.hpp"

namespace quorbelui::cli {

class DaemonTransport {
 public:
  DaemonTransport(std::string socketPath, const BuildGuard& build, DaemonHandler handler);
  ~DaemonTransport();
  DaemonTransport(const DaemonTransport&) = delete;
  DaemonTransport& operator=(const DaemonTransport&) = delete;

  const std::string& socketPath() const { return socketPath_; }

  // May be changed before serving.
  ServingLimits limits;
  // Told the socket it bound once the listener is open, before the first
  // connection is accepted.
  std::function<void(const BoundSocket&)> onListening;

  // Serves on the calling thread until `shouldContinue` answers false (asked
  // between connections and while idle, from this thread), a stop is
  // requested, or the socket file is gone. Fails with a TransportError or a
  // FileError when opening fails, and with "accept" when accepting fails.
  // A transport serves once.
  void serve(const std::function<bool()>& shouldContinue);
  void serveUntilStopped();

  // From any thread: the request being answered is finished and its reply
  // written, then serving ends.
  void requestStop();
  bool stopRequested() const;

 private:
  std::string socketPath_;
  const BuildGuard& build_;
  DaemonHandler handler_;
  std::atomic<bool> stopping_{false};  // read on every request, so no system call
  int wake_ = -1;                      // an eventfd, readable once a stop is requested, to end waits
};

}  // namespace quorbelui::cli
