#pragma once
// Runs a request's handler under a deadline. When the deadline passes first,
// the caller gets the timeout reply at once and the handler is asked to stop;
// its late response is dropped.

#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "cli/daemon/daemon_request.hpp"
#include "cli/daemon/daemon_response.hpp"

namespace quorbelui::cli {

// Produces the response to one request; should return soon once stop is requested.
using DaemonHandler = std::function<DaemonResponse(const DaemonRequest&, std::stop_token)>;

// "request deadline exceeded after 120.0 seconds; the handler was cancelled"
std::string deadlineExceededText(double seconds);

class RequestRunner {
 public:
  RequestRunner() = default;
  RequestRunner(const RequestRunner&) = delete;
  RequestRunner& operator=(const RequestRunner&) = delete;
  // Waits for the handlers that were stopped after their deadline.
  ~RequestRunner() = default;

  // The handler's response, or the timeout reply with the request's id. A
  // handler that throws answers with its error.
  DaemonResponse run(const DaemonRequest& request, const DaemonHandler& handler, double deadlineSeconds);

 private:
  std::vector<std::jthread> late_;
};

}  // namespace quorbelui::cli
