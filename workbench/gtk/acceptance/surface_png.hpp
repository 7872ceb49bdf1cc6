#pragma once
// A cairo image surface (32-bit, premultiplied, native byte order) as PNG
// bytes of straight RGBA.

#include <optional>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace quorbelui::workbench {

struct SurfacePng {
  std::string bytes;
  int width = 0;
  int height = 0;
};

// None for a surface that is not a 32-bit image surface of at least one
// pixel each way.
std::optional<SurfacePng> pngOfSurface(cairo_surface_t* surface);

}  // namespace quorbelui::workbench
