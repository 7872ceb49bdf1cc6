#pragma once
// Watches one application: focus and value changes of its elements, and,
// listen-only, the left-downs and key-downs it receives. A thread of its own
// reads the pushed events and hands each to the caller's loop.
//
//   AxObserver observer(folder, pid, loop, [&](const BusEvent& event) { ... });
//   if (observer.start() != AxCode::success) ...;

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/accessibility/client/bus_client.hpp"
#include "platform/foundation/main_loop.hpp"

namespace quorbelui::platform::accessibility {

class AxObserver {
 public:
  using Callback = std::function<void(const BusEvent&)>;

  AxObserver(std::filesystem::path folder, long pid, foundation::MainLoop& loop, Callback callback,
             BusTimeouts timeouts = {});
  ~AxObserver();
  AxObserver(const AxObserver&) = delete;
  AxObserver& operator=(const AxObserver&) = delete;

  // Asks the application to push events; the code of that request.
  AxError start();

 private:
  void read();

  BusClient client_;
  foundation::MainLoop& loop_;
  std::shared_ptr<Callback> callback_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace quorbelui::platform::accessibility
