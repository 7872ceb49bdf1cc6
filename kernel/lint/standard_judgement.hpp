#pragma once
// Judges a tree with the standard rules in the default context, the step that
// every channel and front end shares once it holds a tree.

#include <string>

#include "kernel/lint/flat_tree.hpp"
#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui {

// Runs the standard rules over the tree in the macOS context, without the
// tree in the quorbel. A viewport side that is not greater than 0 (0,
// negative, NaN) is the root frame's own.
Quorbel judgeWithStandardRules(const SemanticNode& tree, double viewportWidth, double viewportHeight,
                               const std::string& scenarioName, bool requiresProbedNodes);
// The same judgement of the tree the view describes.
Quorbel judgeWithStandardRules(const FlatTree& tree, double viewportWidth, double viewportHeight,
                               const std::string& scenarioName, bool requiresProbedNodes);

}  // namespace quorbelui
