#pragma once
// The colours and strokes widgets draw with, per appearance, and the drawing
// of a text in a rectangle. Colours are opaque so that samples of a drawing
// read the same in every run.

#include <string>

#include "platform/ui/draw_context.hpp"
#include "platform/widgets/text/ns_font.hpp"
#include "platform/widgets/view/ns_appearance.hpp"

namespace quorbelui::platform::widgets {

struct DrawStyle {
  ui::ResolvedColor label;
  ui::ResolvedColor secondaryLabel;
  ui::ResolvedColor disabledLabel;
  ui::ResolvedColor controlFill;
  ui::ResolvedColor controlBorder;
  ui::ResolvedColor textBackground;
  ui::ResolvedColor windowBackground;
  ui::ResolvedColor accent;
  ui::ResolvedColor onAccent;
  ui::ResolvedColor separator;

  static const DrawStyle& of(const NSAppearance& appearance);
};

void fillRect(const ui::DrawContext& context, const Rect& rect, const ui::ResolvedColor& color);
void fillRounded(const ui::DrawContext& context, const Rect& rect, double radius, const ui::ResolvedColor& color);
void strokeRounded(const ui::DrawContext& context, const Rect& rect, double radius, const ui::ResolvedColor& color);
// Text in the font, wrapped at the rectangle's width, vertically centred when `centred`.
void drawString(const ui::DrawContext& context, const std::string& text, const NSFont& font, const Rect& rect,
                const ui::ResolvedColor& color, bool centred, ui::TextAlignment alignment = ui::TextAlignment::leading);

}  // namespace quorbelui::platform::widgets
