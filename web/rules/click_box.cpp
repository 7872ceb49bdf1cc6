#include "web/rules/click_box.hpp"

#include "web/rules/web_attributes.hpp"

namespace quorbelui::web {
namespace {

bool isShownControl(const FlatTree& tree, FlatTree::Index at) {
  return tree.isShown(at) && (tree.isInteractive(at) || isTrue(tree.node(at), keys::isClickable));
}

bool isTextField(const FlatTree& tree, FlatTree::Index at) { return tree.roleKind(at) == Role::Kind::textField; }

// No shown control in the box but the one at `control` and what it holds. A text field's box may hold buttons
// besides (its tags' remove buttons, a clear button): a click that misses them puts the caret in the field. A
// box around two fields, or around buttons alone, sends a click to none in particular.
bool holdsOnly(const FlatTree& tree, FlatTree::Index box, FlatTree::Index control) {
  const bool field = isTextField(tree, control);
  for (FlatTree::Index each = box + 1; each < tree.subtreeEnd(box); ++each) {
    if (each == control) {
      each = tree.subtreeEnd(control) - 1;
      continue;
    }
    if (isShownControl(tree, each) && (!field || isTextField(tree, each))) return false;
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
