#include "platform/accessibility/client/ax_observer.hpp"

namespace quorbelui::platform::accessibility {

namespace {

// How often the reading thread looks whether it is to stop.
constexpr std::chrono::milliseconds kStopCheck{100};

}  // namespace

AxObserver::AxObserver(std::filesystem::path folder, long pid, foundation::MainLoop& loop, Callback callback,
                       BusTimeouts timeouts)
    : client_(std::move(folder), pid, timeouts),
      loop_(loop),
      callback_(std::make_shared<Callback>(std::move(callback))) {}

AxObserver::~AxObserver() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

AxError AxObserver::start() {
  if (thread_.joinable()) return AxCode::notificationAlreadyRegistered;
  AxRequest request;
  request.op = "observe";
  AxError code = client_.request(request).code;
  if (code == AxCode::success) thread_ = std::thread([this] { read(); });
  return code;
}

void AxObserver::read() {
  while (!stopping_) {
    AxError code = AxCode::success;
    std::optional<AxReply> line = client_.readLine(std::chrono::steady_clock::now() + kStopCheck, code);
    if (!line) {
      if (code == AxCode::cannotComplete && client_.fd() >= 0) continue;
      return;
    }
    if (line->event) loop_.post([callback = callback_, event = *line->event] { (*callback)(event); });
  }
}

}  // namespace quorbelui::platform::accessibility
