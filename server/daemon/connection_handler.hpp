#pragma once
// What the daemon does with one accepted connection: reads newline-framed
// request lines under an idle and a frame deadline, answers each non-empty
// line with exactly one response line, and returns on any fault, on a passed
// deadline, or once serving is to end.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/process/build_guard.hpp"
#include "server/daemon/request_deadline.hpp"

namespace quorbelui::cli {

struct ServingLimits {
  // Longest request line, newline excluded; also the most bytes held without a newline.
  std::size_t maximumFrameBytes = std::size_t(8) << 20;
  double clientIdleSeconds = 5;
  double frameSeconds = 10;
  double requestSeconds = 120;
};

struct ConnectionContext {
  const ServingLimits& limits;
  const DaemonHandler& handler;
  const BuildGuard& build;
  RequestRunner& runner;
  // False once serving is to end.
  std::function<bool()> goOn;
  // Readable once serving is to end, so that a wait for data ends at once.
  int wakeDescriptor;
};

// Returns when the connection is to be closed; the caller closes it.
void handleConnection(int descriptor, const ConnectionContext& context);

// The reply line to one request line (stale build, malformed request, or the
// handler's response under the request deadline).
std::string respond(std::string_view line, const ConnectionContext& context);

}  // namespace quorbelui::cli
