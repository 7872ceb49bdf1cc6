#pragma once
// A titled window of the shared application showing a content view; ordered
// front, it becomes a window of the bus shell, whose requests reach the
// widgets through `WidgetContent`.

#include <memory>
#include <string>

#include "platform/accessibility/shell/window.hpp"
#include "platform/widgets/view/ns_view.hpp"

namespace quorbelui::platform::widgets {

struct NSWindowStyleMask {
  static constexpr unsigned borderless = 0;
  static constexpr unsigned titled = 1;
  static constexpr unsigned closable = 2;
  static constexpr unsigned miniaturizable = 4;
  static constexpr unsigned resizable = 8;
};

enum class NSBackingStoreType { buffered };

class NSWindow {
 public:
  NSWindow(Rect contentRect, unsigned styleMask, NSBackingStoreType backing = NSBackingStoreType::buffered,
           bool defer = false);
  ~NSWindow();
  NSWindow(const NSWindow&) = delete;
  NSWindow& operator=(const NSWindow&) = delete;

  std::string title;
  unsigned styleMask() const { return styleMask_; }
  Rect contentRect() const { return contentRect_; }
  double alphaValue() const { return alpha_; }
  // Set before the window is ordered front; the shell window keeps the value it was shown with.
  void setAlphaValue(double alpha) { alpha_ = alpha; }

  const std::shared_ptr<NSView>& contentView() const { return content_; }
  // The view fills the content rectangle.
  void setContentView(std::shared_ptr<NSView> view);

  // Shows the window in the shared application (once) and brings it to the front.
  void makeKeyAndOrderFront();
  bool isVisible() const { return shell_ != nullptr; }
  // The bus shell's window; null until the window was ordered front.
  accessibility::Window* shellWindow() const { return shell_; }

 private:
  Rect contentRect_;
  unsigned styleMask_;
  double alpha_ = 1;
  std::shared_ptr<NSView> content_;
  accessibility::Window* shell_ = nullptr;
};

}  // namespace quorbelui::platform::widgets
