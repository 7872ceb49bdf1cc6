#pragma once
// What an element draws with: a Cairo context in points (scaled to pixels),
// the fonts for glyph masks, and the time at which animations are shown.

#include <cairo.h>

#include "platform/ui/color.hpp"
#include "platform/ui/environment.hpp"
#include "platform/ui/font_library.hpp"
#include "platform/ui/text_layout.hpp"

namespace quorbelui::platform::ui {

class DrawContext {
 public:
  DrawContext(cairo_t* cairo, FontLibrary& fonts, double scale, double now)
      : cairo(cairo), fonts(fonts), scale(scale), now(now) {}

  cairo_t* cairo;
  FontLibrary& fonts;
  double scale;
  double now;

  void setColor(const ResolvedColor& color) const;
  void roundedRectanglePath(const Rect& rect, double radius) const;
  void ellipsePath(const Rect& rect) const;
  // Draws laid-out text in `frame`, each line aligned by `alignment` (mirrored when right to left).
  void drawText(const TextLayout& layout, const Rect& frame, const ResolvedFont& font, const ResolvedColor& color,
                TextAlignment alignment, bool rightToLeft) const;
};

}  // namespace quorbelui::platform::ui
