#pragma once
// The client side of the daemon socket: one request over a fresh connection,
// and starting a daemon from a given executable when none serves the path.

#include <chrono>
#include <cstddef>
#include <string>

#include "server/vocabulary/daemon_request.hpp"
#include "server/vocabulary/daemon_response.hpp"
#include "platform/foundation/error.hpp"

namespace quorbelui::cli {

// "daemon unavailable: <reason>"
class DaemonClientFailure : public Error {
 public:
  explicit DaemonClientFailure(const std::string& reason);
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

struct DaemonClient {
  struct Limits {
    // The server's request deadline and frame allowance together.
    std::chrono::milliseconds replyWait{130'000};
    // A reply may carry the tree of a large page: as much as a tree document may hold.
    std::size_t maximumReplyBytes = std::size_t(64) << 20;
    std::chrono::milliseconds startupLimit{10'000};
  };

  // Sends one request line and returns the first reply line read as a
  // response. Throws DaemonClientFailure for the exchange, and the JSON
  // reader's error for a reply that is not a response.
  static DaemonResponse send(const DaemonRequest& request, const std::string& socketPath, const Limits& limits);
  static DaemonResponse send(const DaemonRequest& request, const std::string& socketPath) {
    return send(request, socketPath, Limits{});
  }

  // Returns once a daemon is live at the path, starting
  // "<executable> daemon start --socket <path>" in a session of its own when
  // none is. With `stock`, the child's environment sets
  // QUORBELUI_STOCK_DAEMON=1. Throws DaemonClientFailure, or std::system_error
  // when the executable cannot be started.
  static void ensureRunning(const std::string& socketPath, const std::string& executable, bool stock,
                            const Limits& limits);
  static void ensureRunning(const std::string& socketPath, const std::string& executable, bool stock) {
    ensureRunning(socketPath, executable, stock, Limits{});
  }
};

}  // namespace quorbelui::cli
