#pragma once
// Convex polygons in page coordinates (y grows downwards): the transformed
// quad of an element and what two such shapes have in common.

#include <array>
#include <optional>
#include <vector>

#include "kernel/tree/geometry.hpp"

namespace quorbelui::web {

struct PolygonPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const PolygonPoint&, const PolygonPoint&) = default;
};

using Polygon = std::vector<PolygonPoint>;

// A content quad as the browser reports it: x0, y0, x1, y1, ... for the
// element's top-left, top-right, bottom-right and bottom-left corners.
using Quad = std::array<double, 8>;

Polygon quadPolygon(const Quad& quad);
Polygon rectPolygon(const Rect& rect);

// Twice the signed area by the shoelace formula: positive when the corners run
// clockwise on the screen, as an untransformed box's do.
double doubledSignedArea(const Polygon& polygon);

// The face is seen from behind: its corners run the other way round.
bool isReversed(const Quad& quad);
// The quad encloses (almost) no area: a face turned edge-on.
bool isDegenerate(const Quad& quad);

// The part of `subject` inside the convex `clip` (Sutherland-Hodgman); either
// winding. Empty when they only touch or do not meet.
Polygon intersection(const Polygon& subject, const Polygon& clip);

// The smallest rectangle holding the polygon; nothing for an empty polygon.
std::optional<Rect> boundingRect(const Polygon& polygon);

}  // namespace quorbelui::web
