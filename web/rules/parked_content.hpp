#pragma once
// Content that a page moves out of the way on purpose, by the standard
// techniques: parked farther than a whole viewport beyond its document (a
// widget at left: -100000px), or a control placed above its document until it
// takes focus (a skip link). It is hidden, not offscreen. So is a part of a
// 3D scene (a step of a presentation placed on its canvas): the page shows it
// by moving the scene's camera, not by scrolling, so where it sits now says
// nothing of whether it can be brought into view.

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

// The node with every parked subtree marked invisible, judged against the
// bounds of its scope, or of the scroll area of the innermost scroll container
// that holds it, and the extent of the page's viewport.
SemanticNode withParkedContentHidden(SemanticNode node, const Rect& bounds, const Rect& viewport);

}  // namespace quorbelui::web::WebLint
