#include "server/daemon/request_deadline.hpp"

#include <string_view>

#include "platform/foundation/number_text.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kDeadlineExceeded = "request deadline exceeded after ";
constexpr std::string_view kHandlerCancelled = " seconds; the handler was cancelled";

}  // namespace

std::string deadlineExceededText(double seconds) {
  return std::string(kDeadlineExceeded) + foundation::platformDescription(seconds) + std::string(kHandlerCancelled);
}

RequestRunner::RequestRunner() : watcher_([this](std::stop_token end) { watch(end); }) {}

void RequestRunner::watch(std::stop_token end) {
  std::unique_lock lock(mutex_);
  while (!end.stop_requested()) {
    if (deadline_ && Clock::now() >= *deadline_) {
      running_.request_stop();
      deadline_.reset();
      continue;
    }
    // Sleeps until the last deadline armed, though its request may be done,
    // or, once that has passed, until one is armed. A deadline armed later
    // than the one slept towards is found on waking, so a steady stream of
    // requests arms its deadlines without waking the watcher.
    wakeAt_ = lastArmed_ > Clock::now() ? lastArmed_ : Clock::time_point::max();
    Clock::time_point wakeAt = wakeAt_;
    changed_.wait_until(lock, end, wakeAt, [&] { return deadline_ && *deadline_ < wakeAt; });
  }
}

DaemonResponse RequestRunner::run(const DaemonRequest& request, const DaemonHandler& handler, double deadlineSeconds) {
  std::stop_source stop;
  {
    std::lock_guard lock(mutex_);
    running_ = stop;
    deadline_ = lastArmed_ =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(deadlineSeconds));
    if (*deadline_ < wakeAt_) changed_.notify_all();
  }
  DaemonResponse response;
  try {
    response = handler(request, stop.get_token());
  } catch (const std::exception& error) {
    response = DaemonResponse::failure(request.id, error.what());
  }
  {
    std::lock_guard lock(mutex_);
    deadline_.reset();
    if (!stop.stop_requested()) return response;
  }
  return DaemonResponse::failure(request.id, deadlineExceededText(deadlineSeconds));
}

}  // namespace quorbelui::cli
