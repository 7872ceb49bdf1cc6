#pragma once
// Content that a page moves out of the way on purpose, by the standard
// techniques: parked farther than a whole viewport beyond its document (a
// widget at left: -100000px), a control placed above its document until it
// takes focus (a skip link), or a control fixed to the viewport wholly before
// its start edge, where no scroll reaches (a widget's keyboard proxy). It is
// hidden, not offscreen. So is a part of a
// 3D scene (a step of a presentation placed on its canvas): the page shows it
// by moving the scene's camera, not by scrolling, so where it sits now says
// nothing of whether it can be brought into view. Nor does scrolling bring
// into view content fixed to the viewport that was slid out past its edge: none
// of it lies in the part of the viewport the page paints, and its box meets the
// viewport's edge (a drawer slid out to the right, under the scroll bar at
// most; a bar slid up above the top), or its layout puts it there and a
// transform moves it out (a message translated below the bottom until it is
// shown), or it is parked farther than a whole viewport outside (a dialog at
// top: -10000px). The page shows it by sliding it back.

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

// The node with every parked subtree marked invisible, judged against the
// bounds of its scope, or of the scroll area of the innermost scroll container
// that holds it, and the extent of the page's viewport.
SemanticNode withParkedContentHidden(SemanticNode node, const Rect& bounds, const Rect& viewport);

// The tree with the parked subtrees of each of its documents (the root's children that carry their bounds and
// viewport) marked invisible.
SemanticNode withParkedContentHidden(SemanticNode root);

// The root of content fixed to the viewport, hidden when it was slid out past
// the viewport's edge or parked farther than a whole viewport outside it.
SemanticNode withParkedFixedContentHidden(SemanticNode root, const Rect& painted, const Rect& viewport);

// The tree with every element fixed to its document's viewport that was slid
// out past the viewport's edge hidden, with all it holds, for every rule: what
// the page shows only once it slides it back. The documents are the root's
// children; each is judged against its own viewport and bounds, the given
// viewport where it records none.
SemanticNode withSlidOutFixedContentHidden(SemanticNode tree, const Rect& viewport);

// The area of a document's viewport the page paints: the viewport without the
// scroll bar that a document narrower or shorter than it leaves beside it.
Rect paintedViewportArea(const Rect& viewport, const Rect& documentBounds);

}  // namespace quorbelui::web::WebLint
