#pragma once
// Controls that hold a number: the on/off switch, the slider and the stepper.

#include "platform/widgets/controls/ns_control.hpp"

namespace quorbelui::platform::widgets {

class NSSwitch : public NSControl {
 public:
  using NSControl::NSControl;
  NSControlStateValue state() const { return doubleValue() > 0 ? NSControlStateValue::on : NSControlStateValue::off; }
  void setState(NSControlStateValue state) { setDoubleValue(state == NSControlStateValue::on ? 1 : 0); }
  void setDoubleValue(double value) override { NSControl::setDoubleValue(value > 0 ? 1 : 0); }
  // Flips the state, then the action; nothing when disabled.
  void performClick();
  Size intrinsicContentSize() const override { return {38, 22}; }
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;
};

// A number between a minimum and a maximum, changed in steps by increments.
class NSRangeControl : public NSControl {
 public:
  using NSControl::NSControl;
  double minValue = 0;
  double maxValue = 1;
  double increment = 0.1;
  // Kept within the range.
  void setDoubleValue(double value) override;
  // One increment up or down, then the action; false when disabled.
  bool step(int direction);
};

class NSSlider : public NSRangeControl {
 public:
  using NSRangeControl::NSRangeControl;
  static std::shared_ptr<NSSlider> slider(double value, double min, double max);
  // The value for a point along the track, in the slider's bounds.
  double valueAt(double x) const;
  Size intrinsicContentSize() const override { return {NSViewNoIntrinsicMetric, 21}; }
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;
};

class NSStepper : public NSRangeControl {
 public:
  NSStepper(Rect frame = {}) : NSRangeControl(frame) {
    maxValue = 100;
    increment = 1;
  }
  Size intrinsicContentSize() const override { return {19, 28}; }
  void draw(const ui::DrawContext& context, Rect dirtyRect) const override;
};

}  // namespace quorbelui::platform::widgets
