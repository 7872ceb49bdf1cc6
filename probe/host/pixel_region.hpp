#pragma once
// The half-open pixel box a frame covers in a bitmap of one pixel per point.

#include <variant>

#include "kernel/tree/geometry.hpp"

namespace quorbelui::probe {

struct PixelRegion {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  // Why a frame has no region: it has no area, or it cannot be placed in the bitmap.
  enum class Refusal { empty, unobservable };

  static std::variant<PixelRegion, Refusal> covering(const Rect& frame, int bitmapWidth, int bitmapHeight);

  friend bool operator==(const PixelRegion&, const PixelRegion&) = default;
};

}  // namespace quorbelui::probe
