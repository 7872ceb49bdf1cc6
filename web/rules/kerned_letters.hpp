#pragma once
// Letters set close by the author: inline boxes on one line pulled into their
// neighbours by negative inline margins (a logo's lowered and raised letters
// kerned to the letters beside them). Their boxes meet glyph beside glyph, by
// no more than the margins pull them; neither is laid over the other's text.

#include "kernel/tree/semantic_node.hpp"
#include "web/rules/work_budget.hpp"

namespace quorbelui::web::WebLint {

// The overlap of two runs of letters side by side on one line (text, or inline elements that are neither controls
// nor laid out as atomic boxes) is no wider than the negative margins on the sides by which they face each other,
// and narrow beside the line: at most half as wide as it is tall, and at least half as tall as the shorter of the
// two line fragments it lies in.
bool isKerned(const SemanticNode& a, const SemanticNode& b, const Rect& overlap, WorkBudget& budget);

}  // namespace quorbelui::web::WebLint
