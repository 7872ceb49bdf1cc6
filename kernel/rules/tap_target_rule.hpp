#pragma once
// Reports interactive controls smaller than the minimum tap target.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class TapTargetRule final : public RuleKind<TapTargetRule> {
 public:
  static constexpr std::string_view id = "tap-target";

  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;
};

}  // namespace quorbelui
