#pragma once
// The motion host windows on GTK: for the invisible mode an offscreen window,
// which renders its view without ever reaching the screen; for the off-screen mode a popup window at
// (-30000, -30000), fully transparent, with an empty input shape, that never
// takes the focus and has no taskbar or pager entry. GTK thread only.

#include <memory>

#include "workbench/core/motion/workbench_motion_resources.hpp"

typedef struct _GtkWidget GtkWidget;

namespace quorbelui::workbench {

class GtkMotionWindow : public WorkbenchMotionWindow {
 public:
  // The window factory of the motion resources for a host mode.
  static WorkbenchMotionResources::MakeWindow factory(WorkbenchMotionResources::HostMode mode);

  GtkMotionWindow(WorkbenchMotionResources::HostMode mode, const WorkbenchMotionRect& frame);
  ~GtkMotionWindow() override;

  // The view must be a WebKitPageView; it is taken out of its carrier.
  void setContent(PageView* view) override;
  void orderOffscreen() override;
  void close() override;

  GtkWidget* widget() const { return window_; }

 private:
  GtkWidget* window_;
  bool closed_ = false;
};

}  // namespace quorbelui::workbench
