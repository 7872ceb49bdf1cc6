#include "workbench/gtk/acceptance/surface_png.hpp"

#include <cstdint>
#include <cstring>
#include <vector>

#include <cairo.h>

#include "platform/foundation/png_codec.hpp"

namespace quorbelui::workbench {

namespace {

// One premultiplied component back to straight alpha, rounded.
std::uint8_t unpremultiplied(std::uint32_t component, std::uint32_t alpha) {
  if (alpha == 0) return 0;
  return std::uint8_t(std::min<std::uint32_t>(255, (component * 255 + alpha / 2) / alpha));
}

}  // namespace

std::optional<SurfacePng> pngOfSurface(cairo_surface_t* surface) {
  if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return std::nullopt;
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  if (width <= 0 || height <= 0) return std::nullopt;
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, data + std::size_t(y) * std::size_t(stride) + std::size_t(x) * 4, 4);
      const std::uint32_t alpha = format == CAIRO_FORMAT_RGB24 ? 255 : pixel >> 24;
      std::uint8_t* out = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
      out[0] = unpremultiplied((pixel >> 16) & 0xff, alpha);
      out[1] = unpremultiplied((pixel >> 8) & 0xff, alpha);
      out[2] = unpremultiplied(pixel & 0xff, alpha);
      out[3] = std::uint8_t(alpha);
    }
  }
  return SurfacePng{foundation::encodePng(width, height, rgba), width, height};
}

}  // namespace quorbelui::workbench
