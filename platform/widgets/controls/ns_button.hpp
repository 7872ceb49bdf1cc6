#pragma once
// Buttons: a push button with a bezel, a checkbox and a radio button (each
// on, off or mixed), and the pop-up button that shows its selected item.

#include <string>
#include <vector>

#include "platform/widgets/controls/ns_control.hpp"

namespace quorbelui::platform::widgets {

enum class NSButtonType { momentaryPushIn, toggle, switchButton, radio };
enum class NSBezelStyle { rounded, regularSquare, inline_ };

class NSButton : public NSControl {
 public:
  using NSControl::NSControl;
  static std::shared_ptr<NSButton> button(std::string title, Action action = {});
  static std::shared_ptr<NSButton> checkbox(std::string title, Action action = {});
  static std::shared_ptr<NSButton> radioButton(std::string title, Action action = {});

  std::string title;
  // Shown instead of the title when not empty.
  NSAttributedString attributedTitle;
  NSButtonType buttonType = NSButtonType::momentaryPushIn;
  NSBezelStyle bezelStyle = NSBezelStyle::rounded;
  bool isBordered = true;
  bool allowsMixedState = false;

  NSControlStateValue state() const { return state_; }
  void setState(NSControlStateValue state) { state_ = state; }
  std::string stringValue() const override { return title; }
  double doubleValue() const override { return double(int(state_)); }
  void setDoubleValue(double value) override;

  // What a click does: a checkbox flips (through mixed when allowed), a radio
  // button turns on and its radio siblings off; then the action. Nothing when disabled.
  void performClick();

  bool isPushButton() const { return buttonType == NSButtonType::momentaryPushIn && isBordered; }
  Size intrinsicContentSize() const override;
  Rect alignmentRectForFrame(Rect frame) const override;
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;

 private:
  NSControlStateValue state_ = NSControlStateValue::off;
};

class NSPopUpButton : public NSButton {
 public:
  NSPopUpButton(std::vector<std::string> items = {}, Rect frame = {});

  std::vector<std::string> itemTitles;
  int indexOfSelectedItem() const { return selected_; }
  void selectItem(int index);
  Size intrinsicContentSize() const override;

 private:
  int selected_ = -1;
};

}  // namespace quorbelui::platform::widgets
