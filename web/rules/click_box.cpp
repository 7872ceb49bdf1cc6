#include "web/rules/click_box.hpp"

#include "web/rules/web_attributes.hpp"

namespace quorbelui::web {
namespace {

bool isShownControl(const FlatTree& tree, FlatTree::Index at) {
  return tree.isShown(at) && (tree.isInteractive(at) || isTrue(tree.node(at), keys::isClickable));
}

// No shown control in the box but the one at `control` and what it holds.
bool holdsOnly(const FlatTree& tree, FlatTree::Index box, FlatTree::Index control) {
  for (FlatTree::Index each = box + 1; each < tree.subtreeEnd(box); ++each) {
    if (each == control) {
      each = tree.subtreeEnd(control) - 1;
      continue;
    }
    if (isShownControl(tree, each)) return false;
  }
  return true;
}

}  // namespace

bool answersPointer(const FlatTree& tree, FlatTree::Index at) {
  NodeView node = tree.node(at);
  return tree.isInteractive(at) || isTrue(node, keys::isClickable) || hasTag(node, "label");
}

std::optional<Rect> clickBoxAround(const FlatTree& tree, FlatTree::Index at) {
  for (FlatTree::Index each = tree.parent(at); each != FlatTree::none; each = tree.parent(each)) {
    if (!answersPointer(tree, each)) continue;
    if (!tree.isShown(each) || !tree.hasPaintedArea(each) || !holdsOnly(tree, each, at)) return std::nullopt;
    return tree.paintedFrame(each);
  }
  return std::nullopt;
}

}  // namespace quorbelui::web
