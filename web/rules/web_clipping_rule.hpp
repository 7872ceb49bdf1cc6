#pragma once
// The web form of "clipped-content": only CSS overflow clips, only on the axes
// it is set on, and positioned elements escape the clips of ancestors that do
// not hold their containing block.

#include "kernel/lint/lint_rule.hpp"
#include "kernel/rules/clipped_content_rule.hpp"

namespace quorbelui::web {

class WebClippingRule final : public LintRule {
 public:
  std::string_view id() const override { return ClippedContentRule::id; }
  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;
};

}  // namespace quorbelui::web
