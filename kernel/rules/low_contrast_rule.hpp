#pragma once
// Reports text whose measured contrast is below the WCAG AA minimum.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class LowContrastRule final : public RuleKind<LowContrastRule> {
 public:
  static constexpr std::string_view id = "low-contrast";
  static constexpr double minimumRatio = 4.5;

  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;
};

}  // namespace quorbelui
