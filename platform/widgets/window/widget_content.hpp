#pragma once
// A widget hierarchy as a window's content on the bus: its views as
// accessibility elements (hidden views left out), actions and value writes
// really performed on the controls, clicks hit-tested, keys typed into the
// focused field, and its drawing. A hosting view at the root hands all of it
// to the toolkit's own projection.

#include <map>
#include <memory>
#include <vector>

#include "platform/accessibility/shell/window_content.hpp"
#include "platform/widgets/view/ns_view.hpp"

namespace quorbelui::platform::widgets {

class WidgetContent : public accessibility::WindowContent {
 public:
  explicit WidgetContent(std::shared_ptr<NSView> root);

  void setSize(ui::Size size) override;
  bool hasPendingUpdates() const override;
  void update() override;
  ui::AccessibilityElement accessibilityTree() override;
  ui::AccessibilityResult perform(ui::AccessibilityId element, const std::string& action) override;
  ui::AccessibilityResult setValue(ui::AccessibilityId element, const ui::AccessibilityValue& value) override;
  ui::AccessibilityResult setFocus(ui::AccessibilityId element) override;
  std::optional<ui::AccessibilityId> elementAt(ui::Point point) override;
  std::optional<ui::AccessibilityId> focusedElement() const override;
  bool handle(const ui::InputEvent& event) override;
  ui::RgbaRaster draw(double scale) override;
  void setNotificationHandler(std::function<void(const ui::AccessibilityNotification&)> handler) override;
  void setContextMenuHandler(std::function<void(const std::vector<ui::ContextMenuItem>&, ui::Point)>) override {}

 private:
  ui::HostingView* hosted() const;
  ui::AccessibilityId idOf(const NSView& view);
  NSView* viewWithId(ui::AccessibilityId id) const;
  ui::AccessibilityElement element(NSView& view);
  // The projected view under a point of the content (top-left origin).
  NSView* viewAt(ui::Point point) const;
  void changed(NSView& view);
  void focus(NSView* view);

  std::shared_ptr<NSView> root_;
  std::map<const NSView*, std::pair<std::weak_ptr<NSView>, ui::AccessibilityId>> ids_;
  ui::AccessibilityId nextId_ = 2;
  NSView* focused_ = nullptr;
  NSView* pressed_ = nullptr;
  bool dirty_ = true;
  std::vector<ui::AccessibilityNotification> pending_;
  std::function<void(const ui::AccessibilityNotification&)> notify_;
};

}  // namespace quorbelui::platform::widgets
