#pragma once
// What the capture knows of the order in which siblings paint, without asking
// the browser: positioned content without a z-index paints after the content
// in normal flow and the floats of its stacking context, and among itself in
// the order of the document. The parts of a drawing paint in the order of the
// document whatever their position or z-index.

#include <map>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

// The later of two siblings paints over all of the earlier one: it is positioned, and neither of them holds an
// element with a z-index of its own (which could lift the earlier one's content above it, or drop the later one's
// below). A total written in the hole of a chart drawn before it is painted over the chart.
bool paintsOverEarlierSibling(const SemanticNode& later, const SemanticNode& earlier);
// The earlier of two siblings paints over all of the later one: it is positioned and the later one lies in normal
// flow, and neither holds an element with a z-index of its own.
bool paintsOverLaterSibling(const SemanticNode& earlier, const SemanticNode& later);
// The node's "web.position" is set and not "static".
bool isPositionedBox(const SemanticNode& node);

// The elements inside svg elements, down to each foreignObject (whose content is laid out and painted as a page
// again), each with the outermost svg element of its drawing: the later of two sibling parts paints over the
// earlier, as a label written in a ring after the ring.
using DrawingParts = std::map<const SemanticNode*, const SemanticNode*>;
DrawingParts drawingParts(const SemanticNode& root);

// The box of a block in normal flow (its background and border) paints under a float beside it: a stacking context
// paints the boxes of its blocks in flow before its floats, whatever their order in the document, and the block's
// lines flow around the float. Neither may hold an element with a z-index of its own; a positioned block, an inline
// box and a control or image (laid out in the line, over floats) paint above.
bool paintsBoxUnderFloat(const SemanticNode& block, const SemanticNode& floated);

}  // namespace quorbelui::web::WebLint
