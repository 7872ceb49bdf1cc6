#include "platform/widgets/view/draw_style.hpp"

namespace quorbelui::platform::widgets {

namespace {

constexpr ui::ResolvedColor grey(double v) { return {v, v, v, 1}; }

const DrawStyle kLight{grey(0.1),  grey(0.45), grey(0.65), grey(1),  grey(0.7), grey(1),
                       grey(0.93), {0, 0.478, 1, 1},       grey(1),  grey(0.85)};
const DrawStyle kDark{grey(0.92), grey(0.62), grey(0.4),  grey(0.36), grey(0.5), grey(0.12),
                      grey(0.18), {0.04, 0.52, 1, 1},     grey(1),    grey(0.3)};

}  // namespace

const DrawStyle& DrawStyle::of(const NSAppearance& appearance) { return appearance.isDark() ? kDark : kLight; }

void fillRect(const ui::DrawContext& context, const Rect& rect, const ui::ResolvedColor& color) {
  context.setColor(color);
  cairo_rectangle(context.cairo, rect.x, rect.y, rect.width, rect.height);
  cairo_fill(context.cairo);
}

void fillRounded(const ui::DrawContext& context, const Rect& rect, double radius, const ui::ResolvedColor& color) {
  context.setColor(color);
  context.roundedRectanglePath(rect, radius);
  cairo_fill(context.cairo);
}

void strokeRounded(const ui::DrawContext& context, const Rect& rect, double radius, const ui::ResolvedColor& color) {
  context.setColor(color);
  context.roundedRectanglePath({rect.x + 0.5, rect.y + 0.5, rect.width - 1, rect.height - 1}, radius);
  cairo_set_line_width(context.cairo, 1);
  cairo_stroke(context.cairo);
}

void drawString(const ui::DrawContext& context, const std::string& text, const NSFont& font, const Rect& rect,
                const ui::ResolvedColor& color, bool centred, ui::TextAlignment alignment) {
  if (text.empty() || rect.width <= 0) return;
  ui::TextLayout layout = systemTextMeasuring().layout(text, font, rect.width);
  Rect frame = rect;
  if (centred) frame.y += (rect.height - layout.size.height) / 2;
  context.drawText(layout, frame, font.resolved(), color, alignment, false);
}

}  // namespace quorbelui::platform::widgets
