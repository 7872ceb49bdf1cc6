#include "platform/widgets/view/ns_hosting_view.hpp"

#include <cmath>

namespace quorbelui::platform::widgets {

NSHostingView::NSHostingView(ui::View rootView, Rect frame)
    : NSView(frame), host_(std::make_unique<ui::HostingView>(std::move(rootView))) {
  host_->setFrame({{0, 0}, frame.size()});
}

void NSHostingView::setFrame(Rect frame) {
  NSView::setFrame(frame);
  host_->setFrame({{0, 0}, frame.size()});
}

void NSHostingView::draw(const ui::DrawContext& context, Rect) const {
  host_->layoutSubtreeIfNeeded();
  ui::RgbaRaster pixels = host_->draw(context.scale);
  if (pixels.width <= 0 || pixels.height <= 0) return;
  // The host's straight alpha, premultiplied for the surface.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < pixels.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
    for (int x = 0; x < pixels.width; ++x) {
      const std::uint8_t* p = pixels.pixel(x, y);
      auto pre = [a = p[3]](std::uint8_t c) { return std::uint32_t((c * a + 127) / 255); };
      row[x] = (std::uint32_t(p[3]) << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
    }
  }
  cairo_surface_mark_dirty(surface);
  cairo_save(context.cairo);
  cairo_scale(context.cairo, 1 / context.scale, 1 / context.scale);
  cairo_set_source_surface(context.cairo, surface, 0, 0);
  cairo_paint(context.cairo);
  cairo_restore(context.cairo);
  cairo_surface_destroy(surface);
}

}  // namespace quorbelui::platform::widgets
