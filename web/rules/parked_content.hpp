#pragma once
// Content that a page moves out of the way on purpose, by the standard
// techniques: parked farther than a whole viewport beyond its document (a
// widget at left: -100000px), or a control placed above its document until it
// takes focus (a skip link). It is hidden, not offscreen.

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

// The node with every parked subtree marked invisible, judged against the
// bounds of its scope and the extent of the page's viewport.
SemanticNode withParkedContentHidden(SemanticNode node, const Rect& bounds, const Rect& viewport);

}  // namespace quorbelui::web::WebLint
