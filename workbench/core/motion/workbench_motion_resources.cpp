#include "workbench/core/motion/workbench_motion_resources.hpp"

#include <exception>

#include "platform/foundation/main_loop_call.hpp"

namespace quorbelui::workbench {

WorkbenchMotionResources::WorkbenchMotionResources(HostMode mode, const WorkbenchMotionPublisher& publisher,
                                                   MakeWindow makeWindow, std::function<void()> receive)
    : mode_(mode), makeWindow_(std::move(makeWindow)), loop_(publisher.loop) {
  observation_ = publisher.observe(std::move(receive));
}

void WorkbenchMotionResources::attach(PageView& view, const WorkbenchMotionRect& frame) {
  if (closed_ || mode_ == HostMode::detached) return;
  if (!window_) window_ = makeWindow_(frame);
  window_->setContent(&view);
  if (mode_ == HostMode::offscreenWindow) window_->orderOffscreen();
}

void WorkbenchMotionResources::close() {
  closed_ = true;
  if (observation_) {
    observation_->cancel();
    observation_.reset();
  }
  if (window_) {
    window_->setContent(nullptr);
    window_->close();
    window_.reset();
  }
}

void WorkbenchMotionResources::withCleanup(const std::function<void()>& body, const std::function<void()>& shutdown) {
  std::exception_ptr failure;
  try {
    body();
  } catch (...) {
    failure = std::current_exception();
  }
  shutdown();
  foundation::callOnLoop(*loop_, [this] { close(); });
  if (failure) std::rethrow_exception(failure);
}

}  // namespace quorbelui::workbench
