#pragma once
// Boxes that show nothing: an element holding no text, no picture and no
// control, that paints no face of its own (no background, border or shadow).
// A script parks such a box anywhere to measure something (an empty box that
// scrolls, for the width of a scroll bar); its scroll bars are not content.
// Where it lies is nothing a person could miss, so placement does not judge it.

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

// The tree with every subtree marked invisible that holds no visible text whose glyphs paint, no image, canvas or
// video, no control (by role, or taking focus) and no element that paints a face of its own.
SemanticNode withBlankBoxesHidden(SemanticNode tree);

}  // namespace quorbelui::web::WebLint
