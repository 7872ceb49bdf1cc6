#include "kernel/tree/geometry.hpp"

#include <algorithm>
#include <cmath>

#include "platform/foundation/number_text.hpp"

namespace quorbelui {

bool Rect::contains(const Rect& o) const {
  if (isEmpty() || o.isEmpty()) return false;
  return o.x >= x && o.y >= y && o.maxX() <= maxX() && o.maxY() <= maxY();
}

std::optional<Rect> Rect::intersection(const Rect& o) const {
  if (!intersects(o)) return std::nullopt;
  double left = std::max(x, o.x);
  double top = std::max(y, o.y);
  double right = std::min(maxX(), o.maxX());
  double bottom = std::min(maxY(), o.maxY());
  return Rect{left, top, right - left, bottom - top};
}

std::string Rect::description() const {
  using foundation::platformDescription;
  return "Rect(x: " + platformDescription(x) + ", y: " + platformDescription(y) +
         ", width: " + platformDescription(width) + ", height: " + platformDescription(height) + ")";
}

}  // namespace quorbelui
