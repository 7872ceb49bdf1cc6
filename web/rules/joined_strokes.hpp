#pragma once
// A stretched glyph drawn as pieces: typeset math draws a long bar (of a root,
// an arrow, a brace) or a tall bracket by repeating one line-drawing glyph,
// each copy placed to overlap the last so the line joins up, and lays the first
// piece into the glyph it extends (a root's bar into the root sign). The pieces
// are one stroke, not letters over letters.
//
// Example: the bar of a square root as seven "−" spans 10 pt apart, each 14 pt
// wide, its first piece overlapping the "√" before it by 2 pt.

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

// The text each of the two shows is a single glyph, and one of them is a piece of a line (a minus, a dash, a bar,
// a box-drawing line, a bracket extension).
bool isJoinedStroke(const SemanticNode& a, const SemanticNode& b);

}  // namespace quorbelui::web::WebLint
