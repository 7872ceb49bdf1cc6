#pragma once
// A cancellable subscription to one named notification of a notification
// centre. Each notification reaches the subscriber through a job of its own
// posted to the main loop, never from inside the notification; a job that
// runs after the subscription was cancelled does nothing. GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/main_loop.hpp"

namespace quorbelui::workbench {

// Where named notifications come from (on the desktop: a settings object's
// property changes).
class WorkbenchNotificationCenter {
 public:
  using ObserverId = std::uint64_t;

  virtual ~WorkbenchNotificationCenter() = default;
  // Calls `notified` on the GUI thread for every notification named `name`,
  // from any sender, until the observer is removed.
  virtual ObserverId addObserver(const std::string& name, std::function<void()> notified) = 0;
  virtual void removeObserver(ObserverId id) = 0;
};

// Live until cancel(); releasing it without cancelling keeps the subscription.
class WorkbenchMotionObservationToken {
 public:
  explicit WorkbenchMotionObservationToken(std::function<void()> cancellation)
      : cancellation_(std::move(cancellation)) {}
  // Ends the subscription; a second call does nothing.
  void cancel();

 private:
  std::function<void()> cancellation_;
};

struct WorkbenchMotionPublisher {
  std::shared_ptr<WorkbenchNotificationCenter> center;
  std::string name;
  // Where deliveries run: the GUI thread's loop.
  foundation::MainLoop* loop = &foundation::MainLoop::main();

  // Subscribes `receive`; it runs in a job of its own for each notification.
  std::shared_ptr<WorkbenchMotionObservationToken> observe(std::function<void()> receive) const;
};

}  // namespace quorbelui::workbench
