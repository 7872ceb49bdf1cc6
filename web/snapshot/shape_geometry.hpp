#pragma once
// Whether an SVG element paints anything where it stands: a shape its attributes give no geometry, and a
// definition that only other shapes paint.

#include <string_view>

#include "web/snapshot/element_semantics.hpp"

namespace quorbelui::web {

// A shape its attributes leave without geometry paints nothing, neither fill nor stroke, and nothing can be
// hit on it: a path whose data holds no segment (empty, or only moves to points: "M0,0"), a rectangle of no
// width or height, a circle or an ellipse of no radius. Any other element, and a shape whose geometry the
// attributes do not settle, is not judged so.
bool drawsNoShape(std::string_view tag, const ElementAttributes& attributes);

// A definition (anything in a defs block, a symbol, a pattern, a marker, a clip path, a mask, a gradient or a
// filter) is painted only where a shape or a use element refers to it, never where it stands: the browser still
// lays out its content, at places where nothing of it shows. Tags are in lower case, as the capture reads them.
bool definesPaintForOthers(std::string_view tag);

}  // namespace quorbelui::web
