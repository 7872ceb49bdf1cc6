#include "engine/documents/node_lookup.hpp"

namespace quorbelui::cli {

const SemanticNode* nodeAtPathOrID(std::string_view text, const SemanticNode& tree) {
  std::vector<const SemanticNode*> nodes = tree.flattened();
  for (const SemanticNode* node : nodes)
    if (node->structuralPath == text) return node;
  for (const SemanticNode* node : nodes)
    if (node->id == text) return node;
  return nullptr;
}

}  // namespace quorbelui::cli
