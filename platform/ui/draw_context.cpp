#include "platform/ui/draw_context.hpp"

#include <algorithm>
#include <cmath>

#include "platform/foundation/unicode.hpp"

namespace quorbelui::platform::ui {

void DrawContext::setColor(const ResolvedColor& color) const {
  cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha);
}

void DrawContext::roundedRectanglePath(const Rect& rect, double radius) const {
  const double r = std::max(0.0, std::min(radius, std::min(rect.width, rect.height) / 2));
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, rect.maxX() - r, rect.y + r, r, -M_PI / 2, 0);
  cairo_arc(cairo, rect.maxX() - r, rect.maxY() - r, r, 0, M_PI / 2);
  cairo_arc(cairo, rect.x + r, rect.maxY() - r, r, M_PI / 2, M_PI);
  cairo_arc(cairo, rect.x + r, rect.y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cairo);
}

void DrawContext::ellipsePath(const Rect& rect) const {
  if (rect.width <= 0 || rect.height <= 0) return;
  cairo_save(cairo);
  cairo_translate(cairo, rect.midX(), rect.midY());
  cairo_scale(cairo, rect.width / 2, rect.height / 2);
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cairo);
}

void DrawContext::drawText(const TextLayout& layout, const Rect& frame, const ResolvedFont& font,
                           const ResolvedColor& color, TextAlignment alignment, bool rightToLeft) const {
  const double pixelSize = font.pointSize * scale;
  cairo_save(cairo);
  setColor(color);
  double y = frame.y + layout.ascent;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const double slack = frame.width - layout.lineWidths[i];
    double x = frame.x;
    if (alignment == TextAlignment::center)
      x += slack / 2;
    else if ((alignment == TextAlignment::trailing) != rightToLeft)
      x += slack;
    // Glyph masks are placed on whole device pixels so that drawing is exact and
    // repeatable, starting where the line's origin lies on the device: the
    // context may be translated to the frame of the view that draws.
    double penX = x;
    double baselineY = y;
    cairo_user_to_device(cairo, &penX, &baselineY);
    const double baseline = std::round(baselineY);
    for (char32_t codePoint : foundation::codePoints(layout.lines[i])) {
      const GlyphMask& mask = fonts.glyphMask(codePoint, font.weight, pixelSize);
      if (mask.width > 0 && mask.rows > 0) {
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, mask.width);
        std::vector<unsigned char> data(static_cast<std::size_t>(stride) * static_cast<std::size_t>(mask.rows));
        for (int row = 0; row < mask.rows; ++row) {
          std::copy_n(mask.coverage.begin() + static_cast<std::ptrdiff_t>(row) * mask.width, mask.width,
                      data.begin() + static_cast<std::ptrdiff_t>(row) * stride);
        }
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(data.data(), CAIRO_FORMAT_A8, mask.width, mask.rows, stride);
        cairo_save(cairo);
        cairo_identity_matrix(cairo);
        cairo_mask_surface(cairo, surface, std::round(penX) + mask.left, baseline - mask.top);
        cairo_restore(cairo);
        cairo_surface_destroy(surface);
      }
      penX += fonts.advance(codePoint, font.weight) * pixelSize;
    }
    y += layout.lineHeight;
  }
  cairo_restore(cairo);
}

}  // namespace quorbelui::platform::ui
