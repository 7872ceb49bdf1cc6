#pragma once
// Parts of an element that moves without end (a loading spinner): their
// geometry is that of the moment of capture, so the rules that measure layout
// do not compare them with one another.

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

// The tree with "web.endlessMotion" true also on every node inside a node that carries it.
SemanticNode withEndlessMotionInherited(const SemanticNode& tree);

// The node carries "web.endlessMotion" true.
bool isInEndlessMotion(const SemanticNode& node);

// Both nodes move without end: what lies between them is the moment of capture.
bool bothInEndlessMotion(const SemanticNode& a, const SemanticNode& b);

}  // namespace quorbelui::web::WebLint
