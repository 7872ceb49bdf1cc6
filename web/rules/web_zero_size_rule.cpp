#include "web/rules/web_zero_size_rule.hpp"

#include <variant>

#include "kernel/rules/pre_order.hpp"
#include "web/rules/endless_motion.hpp"
#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"

namespace quorbelui::web {
namespace {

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
      root, std::monostate{},
      [](const SemanticNode& source, SemanticNode& copy, const std::monostate&) {
        if (anchorsPaintedContent(source) || isGeneratedContent(source) || WebLint::isInEndlessMotion(source))
          copy.role = Role::Kind::spacer;
        return std::monostate{};
      },
      [](const SemanticNode&, const SemanticNode&, const std::monostate&) {
        return std::optional<std::monostate>(std::monostate{});
      });
}

std::vector<Finding> WebZeroSizeRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  return ZeroSizeRule().evaluate(judgedTree(root), context);
}

}  // namespace quorbelui::web
