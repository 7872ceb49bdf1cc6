#include "web/rules/web_tap_targets.hpp"

#include <algorithm>
#include <memory>

#include "kernel/rules/tap_target_rule.hpp"
#include "web/rules/web_attributes.hpp"

namespace quorbelui::web {
namespace {

bool isInline(const FlatTree& tree, FlatTree::Index at) { return isTrue(tree.node(at), keys::inlineCandidate); }

bool isControl(const FlatTree& tree, FlatTree::Index at) {
  return tree.isInteractive(at) || isTrue(tree.node(at), keys::isClickable);
}

// The line boxes meet for at least half the height of the lower of the two.
bool sharesLine(const Rect& line, const Rect& control) {
  double overlap = std::min(line.maxY(), control.maxY()) - std::max(line.y, control.y);
  return overlap > 0 && overlap >= std::min(line.height, control.height) / 2;
}

bool isTextBeside(const FlatTree& tree, FlatTree::Index at, const Rect& control) {
  if (tree.roleKind(at) != Role::Kind::text || !tree.isShown(at) || !tree.hasText(at)) return false;
  const SemanticNode& text = tree.node(at);
  if (isBlank(*text.text)) return false;
  std::vector<Rect> lines = textLineFragments(text);
  return std::any_of(lines.begin(), lines.end(), [&](const Rect& line) { return sharesLine(line, control); });
}

}  // namespace

bool isSetInText(const FlatTree& tree, FlatTree::Index at) {
  if (!isInline(tree, at)) return false;
  FlatTree::Index flow = tree.parent(at);
  while (flow != FlatTree::none && isInline(tree, flow)) flow = tree.parent(flow);
  if (flow == FlatTree::none) return false;
  const Rect& control = tree.frame(at);
  for (FlatTree::Index each = flow + 1, end = tree.subtreeEnd(flow); each < end;) {
    bool text = tree.roleKind(each) == Role::Kind::text;
    if (each == at || isControl(tree, each) || (!text && !isInline(tree, each))) {
      each = tree.subtreeEnd(each);
      continue;
    }
    if (isTextBeside(tree, each, control)) return true;
    ++each;
  }
  return false;
}

std::shared_ptr<const LintRule> webTapTargetRule() { return std::make_shared<TapTargetRule>(isSetInText); }

}  // namespace quorbelui::web
