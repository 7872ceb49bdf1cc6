#pragma once
// Where the lines of a flow run on the screen: across, or (turned a quarter)
// down or up the page, and which way their blocks advance, as the quad of the
// nearest transformed element around them shows.

#include "kernel/tree/geometry.hpp"
#include "web/convex_polygon.hpp"

namespace quorbelui::web {

// Boxes are read in the lines' own frame, where lines run across and blocks advance downwards, so that a line
// turned on its side is compared along its own direction.
struct LineFrame {
  bool sideways = false;
  bool reversed = false;  // the blocks advance up the page, or leftwards when sideways

  Rect read(const Rect& box) const;
};

// The frame of the lines inside an element with this quad: its first edge runs along its lines, its last edge
// across them.
LineFrame lineFrameOf(const Quad& quad);

// The two line boxes meet for at least half the height of the lower of the two: they stand on one line.
bool sharesLine(const Rect& line, const Rect& box);

}  // namespace quorbelui::web
