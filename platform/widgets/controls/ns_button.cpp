#include "platform/widgets/controls/ns_button.hpp"

#include <cmath>
#include <limits>

namespace quorbelui::platform::widgets {

namespace {

// The bezel of a push button lies this far inside its frame on every side.
constexpr double kBezelInset = 6;
constexpr double kPushHeight = 32;
constexpr double kPushPadding = 14;
constexpr double kMarkSize = 14;
constexpr double kMarkGap = 4;
constexpr double kUnlimitedSize = std::numeric_limits<double>::max();

std::shared_ptr<NSButton> made(std::string title, NSButtonType type, NSControl::Action action) {
  auto button = std::make_shared<NSButton>();
  button->title = std::move(title);
  button->buttonType = type;
  button->action = std::move(action);
  return button;
}

}  // namespace

std::shared_ptr<NSButton> NSButton::button(std::string title, Action action) {
  return made(std::move(title), NSButtonType::momentaryPushIn, std::move(action));
}

std::shared_ptr<NSButton> NSButton::checkbox(std::string title, Action action) {
  return made(std::move(title), NSButtonType::switchButton, std::move(action));
}

std::shared_ptr<NSButton> NSButton::radioButton(std::string title, Action action) {
  return made(std::move(title), NSButtonType::radio, std::move(action));
}

void NSButton::setDoubleValue(double value) {
  state_ = value > 0 ? NSControlStateValue::on
           : value < 0 && allowsMixedState ? NSControlStateValue::mixed
                                           : NSControlStateValue::off;
}

void NSButton::performClick() {
  if (!isEnabled()) return;
  if (buttonType == NSButtonType::switchButton || buttonType == NSButtonType::toggle) {
    if (state_ == NSControlStateValue::off)
      state_ = NSControlStateValue::on;
    else if (state_ == NSControlStateValue::on && allowsMixedState)
      state_ = NSControlStateValue::mixed;
    else
      state_ = NSControlStateValue::off;
  } else if (buttonType == NSButtonType::radio) {
    state_ = NSControlStateValue::on;
    if (superview())
      for (const auto& sibling : superview()->subviews())
        if (auto* radio = dynamic_cast<NSButton*>(sibling.get());
            radio && radio != this && radio->buttonType == NSButtonType::radio)
          radio->state_ = NSControlStateValue::off;
  }
  sendAction();
}

Size NSButton::intrinsicContentSize() const {
  const std::string& text = attributedTitle.length() > 0 ? attributedTitle.string : title;
  Size label = NSAttributedString{text, font}.boundingRect({kUnlimitedSize, kUnlimitedSize}, 3, textMeasuring()).size();
  if (isPushButton()) return {std::ceil(label.width) + 2 * (kPushPadding + kBezelInset), kPushHeight};
  if (buttonType == NSButtonType::switchButton || buttonType == NSButtonType::radio)
    return {std::ceil(label.width) + kMarkSize + kMarkGap, std::max(kMarkSize + 4, std::ceil(label.height))};
  return {std::ceil(label.width) + 2 * kPushPadding, std::max(kPushHeight - 2 * kBezelInset, std::ceil(label.height))};
}

Rect NSButton::alignmentRectForFrame(Rect frame) const {
  if (!isPushButton()) return frame;
  return {frame.x + kBezelInset, frame.y + kBezelInset, std::max(0.0, frame.width - 2 * kBezelInset),
          std::max(0.0, frame.height - 2 * kBezelInset)};
}

void NSButton::draw(const ui::DrawContext& context, Rect dirty) const {
  const DrawStyle& s = style();
  const std::string& text = attributedTitle.length() > 0 ? attributedTitle.string : title;
  NSFont f = attributedTitle.font.value_or(font.value_or(NSFont{}));
  if (buttonType == NSButtonType::switchButton || buttonType == NSButtonType::radio) {
    Rect mark{0, (dirty.height - kMarkSize) / 2, kMarkSize, kMarkSize};
    double radius = buttonType == NSButtonType::radio ? kMarkSize / 2 : 3;
    bool marked = state_ != NSControlStateValue::off;
    fillRounded(context, mark, radius, marked ? s.accent : s.controlFill);
    if (!marked) strokeRounded(context, mark, radius, s.controlBorder);
    if (marked) fillRect(context, {mark.x + 4, mark.midY() - 1, kMarkSize - 8, 2}, s.onAccent);
    drawString(context, text, f, {kMarkSize + kMarkGap, 0, dirty.width - kMarkSize - kMarkGap, dirty.height},
               textColor(), true);
    return;
  }
  Rect bezel = isPushButton() ? Rect(kBezelInset, kBezelInset, dirty.width - 2 * kBezelInset,
                                     dirty.height - 2 * kBezelInset)
                              : dirty;
  if (isBordered) {
    fillRounded(context, bezel, 5, s.controlFill);
    strokeRounded(context, bezel, 5, s.controlBorder);
  }
  drawString(context, text, f, bezel, textColor(), true, ui::TextAlignment::center);
}

NSPopUpButton::NSPopUpButton(std::vector<std::string> items, Rect frame) : NSButton(frame), itemTitles(std::move(items)) {
  if (!itemTitles.empty()) selectItem(0);
}

void NSPopUpButton::selectItem(int index) {
  if (index < 0 || index >= int(itemTitles.size())) return;
  selected_ = index;
  title = itemTitles[std::size_t(index)];
}

Size NSPopUpButton::intrinsicContentSize() const {
  Size size = NSButton::intrinsicContentSize();
  return {size.width + 16, size.height};
}

}  // namespace quorbelui::platform::widgets
