#include "probe/host/pixel_region.hpp"

#include <algorithm>
#include <cmath>

namespace quorbelui::probe {
namespace {

// Coordinates beyond the int range are clamped to it before the box is cut to the bitmap.
int toInt(double value) { return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0)); }

}  // namespace

std::variant<PixelRegion, PixelRegion::Refusal> PixelRegion::covering(const Rect& frame, int bitmapWidth,
                                                                      int bitmapHeight) {
  if (!std::isfinite(frame.x) || !std::isfinite(frame.y) || !std::isfinite(frame.width) ||
      !std::isfinite(frame.height)) {
    return Refusal::unobservable;
  }
  if (frame.width <= 0 || frame.height <= 0) return Refusal::empty;
  const PixelRegion region{std::max(0, toInt(std::floor(frame.x))), std::max(0, toInt(std::floor(frame.y))),
                           std::min(bitmapWidth, toInt(std::ceil(frame.x + frame.width))),
                           std::min(bitmapHeight, toInt(std::ceil(frame.y + frame.height)))};
  if (region.x0 < region.x1 && region.y0 < region.y1) return region;
  return Refusal::unobservable;
}

}  // namespace quorbelui::probe
