#pragma once
// The web form of "zero-size": an element of no size whose content is
// painted all the same (a positioning anchor whose children are placed
// around it, a box of floats) is layout, not a missing control or text; and
// generated content of no size (a clearing ::after) is no element at all;
// an empty link in a line of text (a code line's anchor) has no content to
// give room to; an empty link withdrawn from readers and from Tab serves no one,
// and an empty link named for readers that skips to a place on the page is
// there to be heard, not seen;
// a box that a transform turns edge-on or away has a size it does not show.

#include "kernel/lint/lint_rule.hpp"
#include "kernel/rules/zero_size_rule.hpp"

namespace quorbelui::web {

class WebZeroSizeRule final : public LintRule {
 public:
  std::string_view id() const override { return ZeroSizeRule::id; }
  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;

  // A copy of the tree in which generated content and every container without area that holds
  // visible content with area, and every node a transform turns away, are spacers.
  static SemanticNode judgedTree(const SemanticNode& root);
};

}  // namespace quorbelui::web
