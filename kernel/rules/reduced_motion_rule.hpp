#pragma once
// Reports motion that ignores the reduced-motion preference, and geometry that never settled.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class ReducedMotionRule final : public RuleKind<ReducedMotionRule> {
 public:
  static constexpr std::string_view id = "reduced-motion";

  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;
};

}  // namespace quorbelui
