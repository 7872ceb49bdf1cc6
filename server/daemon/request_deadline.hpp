#pragma once
// Runs a request's handler under a deadline. The handler runs on the calling
// thread; one watching thread, kept for the runner's life, asks it to stop
// when the deadline passes, and the caller then gets the timeout reply in
// place of whatever the handler returns.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "server/vocabulary/daemon_request.hpp"
#include "server/vocabulary/daemon_response.hpp"

namespace quorbelui::cli {

// Produces the response to one request; must return soon once stop is
// requested (its answer is then dropped).
using DaemonHandler = std::function<DaemonResponse(const DaemonRequest&, std::stop_token)>;

// "request deadline exceeded after 120.0 seconds; the handler was cancelled"
std::string deadlineExceededText(double seconds);

class RequestRunner {
 public:
  RequestRunner();
  RequestRunner(const RequestRunner&) = delete;
  RequestRunner& operator=(const RequestRunner&) = delete;

  // The handler's response, or the timeout reply with the request's id once
  // the deadline has stopped it. A handler that throws answers with its
  // error. One request at a time.
  DaemonResponse run(const DaemonRequest& request, const DaemonHandler& handler, double deadlineSeconds);

 private:
  using Clock = std::chrono::steady_clock;

  // Stops the running handler when its deadline passes, until `end`.
  void watch(std::stop_token end);

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::optional<Clock::time_point> deadline_;            // armed while a handler runs
  Clock::time_point lastArmed_{};                        // the latest deadline armed
  std::stop_source running_;                             // the running handler's stop
  Clock::time_point wakeAt_ = Clock::time_point::max();  // when the watcher looks next
  // Declared last: started once the rest exists, stopped and joined first.
  std::jthread watcher_;
};

}  // namespace quorbelui::cli
