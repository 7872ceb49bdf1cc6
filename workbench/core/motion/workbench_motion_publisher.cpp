#include "workbench/core/motion/workbench_motion_publisher.hpp"

namespace quorbelui::workbench {

namespace {

// One subscription's state: active until its token is cancelled.
struct MotionDelivery {
  bool active = true;
  std::function<void()> receive;
};

}  // namespace

void WorkbenchMotionObservationToken::cancel() {
  std::function<void()> cancellation = std::move(cancellation_);
  cancellation_ = nullptr;
  if (cancellation) cancellation();
}

std::shared_ptr<WorkbenchMotionObservationToken> WorkbenchMotionPublisher::observe(
    std::function<void()> receive) const {
  auto delivery = std::make_shared<MotionDelivery>();
  delivery->receive = std::move(receive);
  foundation::MainLoop* target = loop;
  const WorkbenchNotificationCenter::ObserverId id = center->addObserver(name, [delivery, target] {
    target->post([delivery] {
      if (delivery->active) delivery->receive();
    });
  });
  return std::make_shared<WorkbenchMotionObservationToken>([delivery, center = center, id] {
    delivery->active = false;
    center->removeObserver(id);
  });
}

}  // namespace quorbelui::workbench
