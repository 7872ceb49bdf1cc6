#pragma once
// The web form of "excessive-wrap": wide running-text blocks (paragraphs,
// list items, quotations, table cells and the like) are expected to wrap and
// are not judged, nor are the text nodes inside any such block, whose lines
// are the block's, nor loose text whose lines fill a wide box.

#include "kernel/lint/lint_rule.hpp"
#include "kernel/rules/excessive_wrap_rule.hpp"

namespace quorbelui::web {

class WebExcessiveWrapRule final : public LintRule {
 public:
  std::string_view id() const override { return ExcessiveWrapRule::id; }
  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;

  // A copy of the tree without the text metrics of running-text blocks.
  static SemanticNode judgedTree(const SemanticNode& root);
};

}  // namespace quorbelui::web
