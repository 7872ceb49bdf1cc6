#include "cli/daemon/request_deadline.hpp"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/foundation/number_text.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kDeadlineExceeded = "request deadline exceeded after ";
constexpr std::string_view kHandlerCancelled = " seconds; the handler was cancelled";

// The one response slot that the handler fills, when it still counts.
struct Delivery {
  std::mutex mutex;
  std::condition_variable filled;
  std::optional<DaemonResponse> response;
};

}  // namespace

std::string deadlineExceededText(double seconds) {
  return std::string(kDeadlineExceeded) + foundation::platformDescription(seconds) + std::string(kHandlerCancelled);
}

DaemonResponse RequestRunner::run(const DaemonRequest& request, const DaemonHandler& handler, double deadlineSeconds) {
  auto delivery = std::make_shared<Delivery>();
  std::jthread worker([delivery, request, handler](std::stop_token stop) {
    DaemonResponse response;
    try {
      response = handler(request, stop);
    } catch (const std::exception& error) {
      response = DaemonResponse::failure(request.id, error.what());
    }
    {
      std::lock_guard lock(delivery->mutex);
      delivery->response = std::move(response);
    }
    delivery->filled.notify_one();
  });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                         std::chrono::duration<double>(deadlineSeconds));
  std::unique_lock lock(delivery->mutex);
  if (delivery->filled.wait_until(lock, deadline, [&] { return delivery->response.has_value(); })) {
    DaemonResponse response = std::move(*delivery->response);
    lock.unlock();
    return response;  // the worker ends at once and is joined here
  }
  lock.unlock();
  worker.request_stop();
  late_.push_back(std::move(worker));
  return DaemonResponse::failure(request.id, deadlineExceededText(deadlineSeconds));
}

}  // namespace quorbelui::cli
