#include "web/rules/web_excessive_wrap_rule.hpp"

#include <set>
#include <string>

#include "platform/foundation/unicode.hpp"
#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"

namespace quorbelui::web {
namespace {

constexpr double kMinimumBlockWidth = 200;

const std::set<std::string, std::less<>>& blockTags() {
  static const std::set<std::string, std::less<>> tags = {"p", "li", "blockquote", "figcaption", "dd", "pre"};
  return tags;
}

bool isRunningTextBlock(const SemanticNode& node) {
  const std::string* tag = stringAttribute(node, keys::tag);
  return tag != nullptr && blockTags().count(foundation::toLowerCase(*tag)) > 0 &&
         node.frame.width >= kMinimumBlockWidth;
}

struct Nothing {};

}  // namespace

SemanticNode WebExcessiveWrapRule::judgedTree(const SemanticNode& root) {
  return copyTree(
      root, Nothing{},
      [](const SemanticNode& source, SemanticNode& copy, const Nothing&) {
        if (isRunningTextBlock(source)) copy.textMetrics.reset();
        return Nothing{};
      },
      [](const SemanticNode&, const SemanticNode&, const Nothing&) { return std::optional<Nothing>(Nothing{}); });
}

std::vector<Finding> WebExcessiveWrapRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  return ExcessiveWrapRule().evaluate(judgedTree(root), context);
}

}  // namespace quorbelui::web
