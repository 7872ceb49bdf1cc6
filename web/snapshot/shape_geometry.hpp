#pragma once
// Whether an SVG shape's own attributes give it any geometry to paint.

#include <string_view>

#include "web/snapshot/element_semantics.hpp"

namespace quorbelui::web {

// A shape its attributes leave without geometry paints nothing, neither fill nor stroke, and nothing can be
// hit on it: a path whose data holds no segment (empty, or only moves to points: "M0,0"), a rectangle of no
// width or height, a circle or an ellipse of no radius. Any other element, and a shape whose geometry the
// attributes do not settle, is not judged so.
bool drawsNoShape(std::string_view tag, const ElementAttributes& attributes);

}  // namespace quorbelui::web
