#include "platform/widgets/controls/value_controls.hpp"

#include <algorithm>

namespace quorbelui::platform::widgets {

namespace {

constexpr double kKnob = 16;

}  // namespace

void NSSwitch::performClick() {
  if (!isEnabled()) return;
  setDoubleValue(doubleValue() > 0 ? 0 : 1);
  sendAction();
}

void NSSwitch::draw(const ui::DrawContext& context, Rect dirty) const {
  const DrawStyle& s = style();
  bool on = state() == NSControlStateValue::on;
  Rect track{0, (dirty.height - 22) / 2, std::min(dirty.width, 38.0), 22};
  fillRounded(context, track, 11, on ? s.accent : s.controlBorder);
  double knobX = on ? track.maxX() - 20 : track.x + 2;
  fillRounded(context, {knobX, track.y + 2, 18, 18}, 9, s.onAccent);
}

void NSRangeControl::setDoubleValue(double value) {
  NSControl::setDoubleValue(std::clamp(value, minValue, std::max(minValue, maxValue)));
}

bool NSRangeControl::step(int direction) {
  if (!isEnabled()) return false;
  setDoubleValue(doubleValue() + direction * increment);
  sendAction();
  return true;
}

std::shared_ptr<NSSlider> NSSlider::slider(double value, double min, double max) {
  auto slider = std::make_shared<NSSlider>();
  slider->minValue = min;
  slider->maxValue = max;
  slider->increment = (max - min) / 10;
  slider->setDoubleValue(value);
  return slider;
}

double NSSlider::valueAt(double x) const {
  double span = bounds().width - kKnob;
  double t = span > 0 ? std::clamp((x - kKnob / 2) / span, 0.0, 1.0) : 0;
  return minValue + t * (maxValue - minValue);
}

void NSSlider::draw(const ui::DrawContext& context, Rect dirty) const {
  const DrawStyle& s = style();
  double range = maxValue - minValue;
  double t = range > 0 ? (doubleValue() - minValue) / range : 0;
  double mid = dirty.height / 2;
  fillRounded(context, {kKnob / 2, mid - 2, dirty.width - kKnob, 4}, 2, s.controlBorder);
  double knobX = t * (dirty.width - kKnob);
  fillRounded(context, {kKnob / 2, mid - 2, knobX, 4}, 2, s.accent);
  fillRounded(context, {knobX, mid - kKnob / 2, kKnob, kKnob}, kKnob / 2, s.controlFill);
  strokeRounded(context, {knobX, mid - kKnob / 2, kKnob, kKnob}, kKnob / 2, s.controlBorder);
}

void NSStepper::draw(const ui::DrawContext& context, Rect dirty) const {
  const DrawStyle& s = style();
  Rect body{2, 2, dirty.width - 4, dirty.height - 4};
  fillRounded(context, body, 4, s.controlFill);
  strokeRounded(context, body, 4, s.controlBorder);
  fillRect(context, {body.x + 2, body.midY() - 0.5, body.width - 4, 1}, s.separator);
}

}  // namespace quorbelui::platform::widgets
