#include "web/rules/web_zero_size_rule.hpp"

#include <string>
#include <variant>

#include "kernel/rules/pre_order.hpp"
#include "web/rules/endless_motion.hpp"
#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/text_trimming.hpp"

namespace quorbelui::web {
namespace {

bool isBlank(const std::string& text) { return trimmedWhitespace(text).empty(); }

// An empty box that loses nothing by its size: it anchors content painted around it, or it has nothing to show at
// any size (no control, image, painted box or text that is not blank, as the empty link targets and id anchors of
// generated documentation and the white space between highlighted tokens).
bool losesNothing(const SemanticNode& node) {
  if (!node.frame.isEmpty() || node.role.isInteractive() || node.role.kind() == Role::Kind::image) return false;
  bool anchors = false;
  bool shows = false;
  forEachInPreOrder(node, [&](const SemanticNode& each) {
    if (each.isVisible == false) return;
    anchors = anchors || (&each != &node && !each.frame.isEmpty());
    shows = shows || each.role.isInteractive() || each.role.kind() == Role::Kind::image ||
            each.attribute(keys::colorBackground) || isTrue(each, keys::decorationPainted) ||
            (each.text && !isBlank(*each.text));
  });
  return (anchors && node.role.kind() == Role::Kind::container) || !shows;
}

}  // namespace

SemanticNode WebZeroSizeRule::judgedTree(const SemanticNode& root) {
  return copyTree(
      root, std::monostate{},
      [](const SemanticNode& source, SemanticNode& copy, const std::monostate&) {
        if (losesNothing(source) || isGeneratedContent(source) || WebLint::isInEndlessMotion(source))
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
