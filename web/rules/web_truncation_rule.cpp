#include "web/rules/web_truncation_rule.hpp"

#include <optional>

#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/rules/web_paint_semantics.hpp"
#include "web/snapshot/css_geometry.hpp"

namespace quorbelui::web {
namespace {

struct Nothing {};

// Text that loses nothing: it lost no line, and the box it is measured in cuts nothing that runs past its edge
// (it neither clips its inline overflow nor ends its lines in an ellipsis).
bool isDrawnWhole(const SemanticNode& node) {
  if (!node.textMetrics || node.textMetrics->renderedLineCount < node.textMetrics->idealLineCount) return false;
  return !WebPaintSemantics::clipsOverflow(stringAttribute(node, keys::overflowX)) &&
         !rectAttribute(keys::ellipsisBox, node.attributes);
}

}  // namespace

SemanticNode WebTruncationRule::judgedTree(const SemanticNode& root) {
  return copyTree(
      root, Nothing{},
      [](const SemanticNode& source, SemanticNode& copy, const Nothing&) {
        if (isDrawnWhole(source)) copy.textMetrics.reset();
        return Nothing{};
      },
      [](const SemanticNode&, const SemanticNode&, const Nothing&) { return std::optional<Nothing>(Nothing{}); });
}

std::vector<Finding> WebTruncationRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  return TruncationRule().evaluate(judgedTree(root), context);
}

}  // namespace quorbelui::web
