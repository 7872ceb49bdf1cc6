#pragma once
// Reports motion that ignores the reduced-motion preference, and geometry that never settled.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class ReducedMotionRule final : public FlatRuleKind<ReducedMotionRule> {
 public:
  static constexpr std::string_view id = "reduced-motion";

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;
};

}  // namespace quorbelui
