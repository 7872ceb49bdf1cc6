#include "platform/widgets/controls/leaf_controls.hpp"

#include <algorithm>

namespace quorbelui::platform::widgets {

void NSImageView::draw(const ui::DrawContext& context, Rect dirty) const {
  if (imageSize.width > 0 && imageSize.height > 0) fillRounded(context, dirty, 4, style().secondaryLabel);
}

void NSProgressIndicator::draw(const ui::DrawContext& context, Rect dirty) const {
  const DrawStyle& s = DrawStyle::of(effectiveAppearance());
  double range = maxValue - minValue;
  double t = range > 0 ? std::clamp((doubleValue - minValue) / range, 0.0, 1.0) : 0;
  Rect track{0, dirty.height / 2 - 3, dirty.width, 6};
  fillRounded(context, track, 3, s.separator);
  fillRounded(context, {track.x, track.y, track.width * t, track.height}, 3, s.accent);
}

std::string NSSegmentedControl::stringValue() const {
  return selectedSegment >= 0 && selectedSegment < int(labels.size()) ? labels[std::size_t(selectedSegment)] : "";
}

void NSSegmentedControl::draw(const ui::DrawContext& context, Rect dirty) const {
  const DrawStyle& s = style();
  fillRounded(context, dirty, 5, s.controlFill);
  strokeRounded(context, dirty, 5, s.controlBorder);
  if (labels.empty()) return;
  double w = dirty.width / double(labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    Rect segment{w * double(i), 0, w, dirty.height};
    if (int(i) == selectedSegment) fillRounded(context, segment, 5, s.accent);
    drawString(context, labels[i], font.value_or(NSFont{}), segment, int(i) == selectedSegment ? s.onAccent : textColor(),
               true, ui::TextAlignment::center);
  }
}

void NSColorWell::draw(const ui::DrawContext& context, Rect dirty) const {
  fillRounded(context, dirty, 4, color);
  strokeRounded(context, dirty, 4, style().controlBorder);
}

}  // namespace quorbelui::platform::widgets
