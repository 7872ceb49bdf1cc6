#include "platform/widgets/window/ns_window.hpp"

#include "platform/widgets/window/ns_application.hpp"
#include "platform/widgets/window/widget_content.hpp"

namespace quorbelui::platform::widgets {

NSWindow::NSWindow(Rect contentRect, unsigned styleMask, NSBackingStoreType, bool)
    : contentRect_(contentRect), styleMask_(styleMask) {
  setContentView(std::make_shared<NSView>());
}

NSWindow::~NSWindow() {
  if (content_) content_->window_ = nullptr;
}

void NSWindow::setContentView(std::shared_ptr<NSView> view) {
  if (content_) content_->window_ = nullptr;
  content_ = std::move(view);
  if (!content_) return;
  content_->removeFromSuperview();
  content_->window_ = this;
  content_->setFrame({{0, 0}, contentRect_.size()});
}

void NSWindow::makeKeyAndOrderFront() {
  accessibility::Application& app = NSApplication::shared().shell();
  if (!shell_) {
    accessibility::WindowOptions options;
    options.title = title;
    options.contentSize = contentRect_.size();
    options.alpha = alpha_;
    shell_ = &app.addWindow(std::move(options), std::make_unique<WidgetContent>(content_));
  }
  app.orderFront(*shell_);
}

}  // namespace quorbelui::platform::widgets
