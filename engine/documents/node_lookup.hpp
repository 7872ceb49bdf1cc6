#pragma once
// Finds the node that a request names by structural path or, failing that, by id.

#include <string_view>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::cli {

// The first node in pre-order whose structural path is the text; when none,
// the first whose id is the text; else null.
const SemanticNode* nodeAtPathOrID(std::string_view text, const SemanticNode& tree);

}  // namespace quorbelui::cli
