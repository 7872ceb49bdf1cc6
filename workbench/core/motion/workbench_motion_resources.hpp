#pragma once
// What hosts the page's web view while the acceptance run observes motion:
// no window, a window that is never shown, or a transparent window far off
// screen; the subscription to the desktop's reduce-motion changes; and the
// clean-up that ends both. GUI thread only, but for withCleanup.

#include <functional>
#include <memory>

#include "workbench/core/motion/workbench_motion_publisher.hpp"
#include "workbench/core/page/page_view.hpp"

namespace quorbelui::workbench {

struct WorkbenchMotionRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// A window of the desktop toolkit that can hold the page's view.
class WorkbenchMotionWindow {
 public:
  virtual ~WorkbenchMotionWindow() = default;
  // Makes the view the window's only content, replacing the one placed
  // before; null empties the window.
  virtual void setContent(PageView* view) = 0;
  // Transparent, blind to input, without shadow or taskbar entry, moved to
  // (-30000, -30000) and shown without taking the focus.
  virtual void orderOffscreen() = 0;
  virtual void close() = 0;
};

class WorkbenchMotionResources {
 public:
  enum class HostMode { detached, invisibleWindow, offscreenWindow };
  // Makes the host window for a content rectangle.
  using MakeWindow = std::function<std::shared_ptr<WorkbenchMotionWindow>(const WorkbenchMotionRect&)>;

  // Subscribes `receive` to the publisher's notification at once.
  WorkbenchMotionResources(HostMode mode, const WorkbenchMotionPublisher& publisher, MakeWindow makeWindow,
                           std::function<void()> receive);
  WorkbenchMotionResources(const WorkbenchMotionResources&) = delete;
  WorkbenchMotionResources& operator=(const WorkbenchMotionResources&) = delete;

  // Puts the view in the host window (made on first use from `frame`, the
  // view's rectangle); nothing when detached or closed. A later view takes
  // the earlier one's place in the same window.
  void attach(PageView& view, const WorkbenchMotionRect& frame);
  // Ends the subscription and closes the window, for good; again does nothing.
  void close();
  // Off the GUI thread: runs `body`, then `shutdown` whatever body did, then
  // close() on the GUI thread; rethrows body's error.
  void withCleanup(const std::function<void()>& body, const std::function<void()>& shutdown);

  HostMode mode() const { return mode_; }
  // The host window once made; none after close().
  const std::shared_ptr<WorkbenchMotionWindow>& window() const { return window_; }

 private:
  HostMode mode_;
  MakeWindow makeWindow_;
  foundation::MainLoop* loop_;
  std::shared_ptr<WorkbenchMotionObservationToken> observation_;
  bool closed_ = false;
  std::shared_ptr<WorkbenchMotionWindow> window_;
};

}  // namespace quorbelui::workbench
