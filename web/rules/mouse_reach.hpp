#pragma once
// Whether a person's pointer can reach an element at all: a click or a hover
// lands on a box with area that the mouse does not pass through
// (pointer-events: none), and reaches the element only there or in its content.

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web {

// No node of the element's subtree has area and takes the pointer.
bool isOutOfMouseReach(const SemanticNode& node);

}  // namespace quorbelui::web
