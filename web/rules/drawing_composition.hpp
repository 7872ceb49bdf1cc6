#pragma once
// How two parts of one drawing meet. A drawing composes its shapes over each
// other and along its labels (a tick mark on its axis, the axis beside its tick
// labels); letters under a shape or over other letters are what a person sees
// go wrong. A rectangle paints its whole box; a curve, a line, a polygon or an
// ellipse paints a stroke or a fill somewhere inside its box, so its box alone
// tells nothing of what it covers: only the browser's hit test can.
//
// Example: the edge of a class graph curves from one node to another across a
// column of nodes; its box holds their labels, yet its stroke passes between them.

#include "kernel/tree/semantic_node.hpp"
#include "web/rules/paint_order.hpp"
#include "web/rules/work_budget.hpp"

namespace quorbelui::web::WebLint {

enum class DrawingMeeting {
  notParts,        // the two are not parts of one drawing
  apart,           // no letters of the one meet paint of the other
  byOutlineBoxes,  // letters meet only the boxes of the other's outlines
  byPaint,         // letters meet letters, or a shape that paints its whole box
};

DrawingMeeting drawingMeeting(const SemanticNode& a, const SemanticNode& b, const DrawingParts& parts,
                              WorkBudget& budget);

}  // namespace quorbelui::web::WebLint
