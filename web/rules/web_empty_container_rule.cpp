#include "web/rules/web_empty_container_rule.hpp"

#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"

namespace quorbelui::web {
namespace {

struct Nothing {};

bool paintsItself(const SemanticNode& node) {
  if (!node.children.empty() || node.role.kind() != Role::Kind::container) return false;
  const std::string* tag = stringAttribute(node, keys::tag);
  if (isGeneratedContent(node) || (tag != nullptr && *tag == "canvas")) return true;
  return node.attribute(keys::colorBackground) != nullptr;
}

}  // namespace

SemanticNode WebEmptyContainerRule::judgedTree(const SemanticNode& root) {
  return copyTree(
      root, Nothing{},
      [](const SemanticNode& source, SemanticNode& copy, const Nothing&) {
        if (paintsItself(source)) copy.role = Role::Kind::image;
        return Nothing{};
      },
      [](const SemanticNode&, const SemanticNode&, const Nothing&) { return std::optional<Nothing>(Nothing{}); });
}

std::vector<Finding> WebEmptyContainerRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  return EmptyContainerRule().evaluate(judgedTree(root), context);
}

}  // namespace quorbelui::web
