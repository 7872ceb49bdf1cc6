#pragma once
// The web form of "truncation": text is cut short only where something cuts
// it: the box it is measured in clips its overflow on the axis of its lines
// or ends its lines in an ellipsis, or a line of it is lost. Text that runs
// past a box that does not clip it is drawn whole into the space beside it;
// whatever covers it there is for the overlap rules to report, and a clip
// further out for the clipping rule.

#include "kernel/lint/lint_rule.hpp"
#include "kernel/rules/truncation_rule.hpp"

namespace quorbelui::web {

class WebTruncationRule final : public LintRule {
 public:
  std::string_view id() const override { return TruncationRule::id; }
  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;

  // A copy of the tree without the text metrics of text drawn whole.
  static SemanticNode judgedTree(const SemanticNode& root);
};

}  // namespace quorbelui::web
