#include "web/rules/tree_walk.hpp"

namespace quorbelui::web {

SemanticNode shellOf(const SemanticNode& node) {
  SemanticNode shell;
  shell.id = node.id;
  shell.role = node.role;
  shell.frame = node.frame;
  shell.text = node.text;
  shell.attributes = node.attributes;
  shell.isVisible = node.isVisible;
  shell.zIndex = node.zIndex;
  shell.textMetrics = node.textMetrics;
  shell.structuralPath = node.structuralPath;
  return shell;
}

}  // namespace quorbelui::web
