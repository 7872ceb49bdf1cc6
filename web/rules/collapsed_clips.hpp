#pragma once
// Content that an overflow clip collapsed to nothing (a closed accordion, a
// folded menu: an element that clips an axis on which it has no extent) is
// hidden, not clipped: the web rules judge it as invisible. So is content that
// lies wholly beyond a clip on a clipping axis (a slide waiting beside its
// carousel's stage): the clip shows none of it.

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebPaintSemantics {

// A clip shows nothing of its content when its box, or the box inside its
// paddings and borders, has no extent on a clipping axis, whatever padding or
// border it keeps (a closed accordion row of 0fr with its padding).
bool collapsesContent(const SemanticNode& node);

// The tree with every collapsed element, every node that its clip hides and
// every node that a clip shows none of marked invisible; a positioned node
// that escapes a clip is not judged against it.
SemanticNode hideCollapsedContent(SemanticNode tree);

}  // namespace quorbelui::web::WebPaintSemantics
