#pragma once
// Reports text whose measured contrast is below the WCAG AA minimum.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class LowContrastRule final : public FlatRuleKind<LowContrastRule> {
 public:
  static constexpr std::string_view id = "low-contrast";
  static constexpr double minimumRatio = 4.5;

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;
};

}  // namespace quorbelui
