#pragma once
// What a window shows below its title bar: laid out, drawn, exposed as
// accessibility elements and driven by input. `HostedContent` shows a view of
// the declarative toolkit; the widget hierarchy implements the same interface.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/hosting_view.hpp"

namespace quorbelui::platform::accessibility {

class WindowContent {
 public:
  virtual ~WindowContent() = default;

  virtual void setSize(ui::Size size) = 0;
  virtual bool hasPendingUpdates() const = 0;
  virtual void update() = 0;
  virtual ui::AccessibilityElement accessibilityTree() = 0;
  virtual ui::AccessibilityResult perform(ui::AccessibilityId element, const std::string& action) = 0;
  virtual ui::AccessibilityResult setValue(ui::AccessibilityId element, const ui::AccessibilityValue& value) = 0;
  virtual ui::AccessibilityResult setFocus(ui::AccessibilityId element) = 0;
  virtual std::optional<ui::AccessibilityId> elementAt(ui::Point point) = 0;
  virtual std::optional<ui::AccessibilityId> focusedElement() const = 0;
  virtual bool handle(const ui::InputEvent& event) = 0;
  virtual ui::RgbaRaster draw(double scale) = 0;
  virtual void setNotificationHandler(std::function<void(const ui::AccessibilityNotification&)> handler) = 0;
  virtual void setContextMenuHandler(
      std::function<void(const std::vector<ui::ContextMenuItem>&, ui::Point)> handler) = 0;
};

class HostedContent : public WindowContent {
 public:
  explicit HostedContent(ui::View root, ui::HostingOptions options = {}) : host_(std::move(root), std::move(options)) {}

  void setSize(ui::Size size) override { host_.setFrame({{0, 0}, size}); }
  bool hasPendingUpdates() const override { return host_.hasPendingUpdates(); }
  void update() override { host_.layoutSubtreeIfNeeded(); }
  ui::AccessibilityElement accessibilityTree() override { return host_.accessibilityTree(); }
  ui::AccessibilityResult perform(ui::AccessibilityId element, const std::string& action) override {
    return host_.performAccessibilityAction(element, action);
  }
  ui::AccessibilityResult setValue(ui::AccessibilityId element, const ui::AccessibilityValue& value) override {
    return host_.setAccessibilityValue(element, value);
  }
  ui::AccessibilityResult setFocus(ui::AccessibilityId element) override {
    return host_.setAccessibilityFocus(element);
  }
  std::optional<ui::AccessibilityId> elementAt(ui::Point point) override { return host_.accessibilityElementAt(point); }
  std::optional<ui::AccessibilityId> focusedElement() const override { return host_.focusedAccessibilityElement(); }
  bool handle(const ui::InputEvent& event) override { return host_.handle(event); }
  ui::RgbaRaster draw(double scale) override { return host_.draw(scale); }
  void setNotificationHandler(std::function<void(const ui::AccessibilityNotification&)> handler) override {
    host_.setAccessibilityNotificationHandler(std::move(handler));
  }
  void setContextMenuHandler(std::function<void(const std::vector<ui::ContextMenuItem>&, ui::Point)> handler) override {
    host_.setContextMenuHandler(std::move(handler));
  }

 private:
  ui::HostingView host_;
};

}  // namespace quorbelui::platform::accessibility
