#include "platform/ui/internal/renderer.hpp"

#include <algorithm>
#include <numeric>

#include "platform/ui/draw_context.hpp"
#include "platform/ui/ui_error.hpp"

namespace quorbelui::platform::ui {
namespace {

// Children in drawing order: by z-index, ties in view order, a background's content first.
std::vector<const Element*> drawingOrder(const Element& element) {
  std::vector<const Element*> order;
  for (const auto& child : element.children) order.push_back(child.get());
  if (element.drawsLastChildFirst && order.size() > 1) std::rotate(order.begin(), order.end() - 1, order.end());
  std::stable_sort(order.begin(), order.end(),
                   [](const Element* a, const Element* b) { return a->zIndex < b->zIndex; });
  return order;
}

void drawElement(const Element& element, DrawContext& context) {
  const double opacity = element.opacity.presented(context.now);
  if (element.hidden || opacity <= 0 || element.yieldsNothing()) return;
  cairo_t* cairo = context.cairo;
  cairo_save(cairo);
  if (element.clipped) {
    cairo_rectangle(cairo, element.frame.x, element.frame.y, element.frame.width, element.frame.height);
    cairo_clip(cairo);
  }
  const bool grouped = opacity < 1;
  if (grouped) cairo_push_group(cairo);
  element.drawContent(context);
  for (const Element* child : drawingOrder(element)) drawElement(*child, context);
  if (grouped) {
    cairo_pop_group_to_source(cairo);
    cairo_paint_with_alpha(cairo, opacity);
  }
  cairo_restore(cairo);
}

// Cairo keeps premultiplied native-endian ARGB words; the raster holds straight RGBA bytes.
RgbaRaster toRaster(cairo_surface_t* surface, int width, int height) {
  RgbaRaster raster{width, height,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t word = row[x];
      const unsigned alpha = word >> 24;
      std::uint8_t* out =
          raster.samples.data() +
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
      const unsigned channels[3] = {(word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF};
      for (int c = 0; c < 3; ++c) {
        out[c] = alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (channels[c] * 255 + alpha / 2) / alpha));
      }
      out[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return raster;
}

}  // namespace

const Element* hitTest(const Element& element, Point point, double now,
                       const std::function<bool(const Element&)>& accepts) {
  if (element.hidden || element.opacity.presented(now) <= 0) return nullptr;
  if (element.clipped && !element.frame.contains(point)) return nullptr;
  const auto order = drawingOrder(element);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (const Element* found = hitTest(**it, point, now, accepts)) return found;
  }
  return accepts(element) && element.frame.contains(point) ? &element : nullptr;
}

const Element* hitTest(const Element& element, Point point, double now) {
  return hitTest(element, point, now, [](const Element& candidate) { return bool(candidate.action); });
}

void elementsAt(const Element& element, Point point, double now, const std::function<bool(const Element&)>& accepts,
                std::vector<const Element*>& found) {
  if (element.hidden || element.opacity.presented(now) <= 0) return;
  if (element.clipped && !element.frame.contains(point)) return;
  if (accepts(element) && element.frame.contains(point)) found.push_back(&element);
  for (const auto& child : element.children) elementsAt(*child, point, now, accepts, found);
}

RgbaRaster renderElements(const Element* root, int width, int height, double scale, FontLibrary& fonts, double now) {
  if (width <= 0 || height <= 0) return {std::max(0, width), std::max(0, height), {}};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw UiError::surfaceNotAllocated(width, height);
  }
  cairo_t* cairo = cairo_create(surface);
  cairo_scale(cairo, scale, scale);
  if (root != nullptr) {
    DrawContext context(cairo, fonts, scale, now);
    drawElement(*root, context);
  }
  cairo_destroy(cairo);
  cairo_surface_flush(surface);
  RgbaRaster raster = toRaster(surface, width, height);
  cairo_surface_destroy(surface);
  return raster;
}

}  // namespace quorbelui::platform::ui
