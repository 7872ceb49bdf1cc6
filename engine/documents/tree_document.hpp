#pragma once
// A semantic tree given as a JSON document in any of the forms the commands
// exchange: a full tree, a compact tree, or an object whose "tree" member
// holds a compact tree.

#include <string>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::cli {

// Throws the reader's JsonError when the bytes hold none of the forms.
SemanticNode decodeTreeDocument(const std::string& bytes);

}  // namespace quorbelui::cli
