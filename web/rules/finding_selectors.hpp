#pragma once
// The CSS selector of every node that a finding names, put on the node as
// "web.selector", so that a person can find it in the browser's developer
// tools. The selector runs from the node's nearest ancestor that names an id
// (or from the top of its document) through the nodes' selector steps.

#include <vector>

#include "kernel/lint/quorbel.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

// The tree with "web.selector" on each node named by a finding (by id, or by structural path when its id is empty)
// that has a selector step.
SemanticNode withFindingSelectors(SemanticNode tree, const std::vector<Finding>& findings);

}  // namespace quorbelui::web::WebLint
