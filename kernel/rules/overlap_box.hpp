#pragma once
// A rectangle as the box of closed extents that decides, with one comparison
// per side, whether it overlaps another by more than a tolerance in both
// directions.

#include <optional>

#include "kernel/tree/geometry.hpp"

namespace quorbelui {

// Each extent runs from the least far edge that another rectangle's near edge
// must reach to the rectangle's own far edge: two rectangles overlap by more
// than the tolerance exactly when their boxes share a point. "More than" is
// the floating-point comparison min(maxX) - max(x) > tolerance, decided the
// same way on every pair.
struct OverlapBox {
  double x0;
  double x1;
  double y0;
  double y1;

  bool intersects(const OverlapBox& other) const {
    return x0 <= other.x1 && other.x0 <= x1 && y0 <= other.y1 && other.y0 <= y1;
  }
};

// Nothing for a rectangle that cannot overlap even itself by more than the
// tolerance, and so no other one either.
std::optional<OverlapBox> overlapBox(const Rect& rect, double tolerance);

}  // namespace quorbelui
