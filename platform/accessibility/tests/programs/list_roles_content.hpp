#pragma once
// A window content that shows a declarative view and exposes the groups it
// names as a list and its rows: the declarative toolkit has no list of its
// own, and the live list query looks for those roles.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/accessibility/shell/window_content.hpp"

namespace quorbelui::platform::accessibility::testing {

class ListRolesContent : public WindowContent {
 public:
  // Groups identified as `list` become lists; their children identified as `row`, rows.
  ListRolesContent(ui::View root, std::string list, std::string row)
      : hosted_(std::move(root)), list_(std::move(list)), row_(std::move(row)) {}

  void setSize(ui::Size size) override { hosted_.setSize(size); }
  bool hasPendingUpdates() const override { return hosted_.hasPendingUpdates(); }
  void update() override { hosted_.update(); }
  ui::AccessibilityElement accessibilityTree() override {
    ui::AccessibilityElement tree = hosted_.accessibilityTree();
    relabel(tree);
    return tree;
  }
  ui::AccessibilityResult perform(ui::AccessibilityId element, const std::string& action) override {
    return hosted_.perform(element, action);
  }
  ui::AccessibilityResult setValue(ui::AccessibilityId element, const ui::AccessibilityValue& value) override {
    return hosted_.setValue(element, value);
  }
  ui::AccessibilityResult setFocus(ui::AccessibilityId element) override { return hosted_.setFocus(element); }
  std::optional<ui::AccessibilityId> elementAt(ui::Point point) override { return hosted_.elementAt(point); }
  std::optional<ui::AccessibilityId> focusedElement() const override { return hosted_.focusedElement(); }
  bool handle(const ui::InputEvent& event) override { return hosted_.handle(event); }
  ui::RgbaRaster draw(double scale) override { return hosted_.draw(scale); }
  void setNotificationHandler(std::function<void(const ui::AccessibilityNotification&)> handler) override {
    hosted_.setNotificationHandler(std::move(handler));
  }
  void setContextMenuHandler(std::function<void(const std::vector<ui::ContextMenuItem>&, ui::Point)> handler) override {
    hosted_.setContextMenuHandler(std::move(handler));
  }

 private:
  void relabel(ui::AccessibilityElement& element) const {
    bool isList = element.role == "AXGroup" && element.identifier == list_;
    if (isList) {
      element.role = "AXList";
      element.roleDescription = "list";
    }
    for (ui::AccessibilityElement& child : element.children) {
      if (isList && child.role == "AXGroup" && child.identifier == row_) {
        child.role = "AXRow";
        child.roleDescription = "row";
      }
      relabel(child);
    }
  }

  HostedContent hosted_;
  std::string list_;
  std::string row_;
};

}  // namespace quorbelui::platform::accessibility::testing
