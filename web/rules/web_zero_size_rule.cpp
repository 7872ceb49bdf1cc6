#include "web/rules/web_zero_size_rule.hpp"

#include "kernel/rules/pre_order.hpp"
#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"

namespace quorbelui::web {
namespace {

struct Nothing {};

bool anchorsPaintedContent(const SemanticNode& node) {
  if (node.role.kind() != Role::Kind::container || !node.frame.isEmpty()) return false;
  bool painted = false;
  forEachInPreOrder(node, [&](const SemanticNode& each) {
    painted = painted || (&each != &node && each.isVisible != false && !each.frame.isEmpty());
  });
  return painted;
}

}  // namespace

SemanticNode WebZeroSizeRule::judgedTree(const SemanticNode& root) {
  return copyTree(
      root, Nothing{},
      [](const SemanticNode& source, SemanticNode& copy, const Nothing&) {
        if (anchorsPaintedContent(source) || isGeneratedContent(source)) copy.role = Role::Kind::spacer;
        return Nothing{};
      },
      [](const SemanticNode&, const SemanticNode&, const Nothing&) { return std::optional<Nothing>(Nothing{}); });
}

std::vector<Finding> WebZeroSizeRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  return ZeroSizeRule().evaluate(judgedTree(root), context);
}

}  // namespace quorbelui::web
