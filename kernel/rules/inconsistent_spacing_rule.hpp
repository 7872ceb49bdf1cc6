#pragma once
// Reports gaps in a row or column that depart from the rhythm most gaps share.

#include <cstddef>
#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class InconsistentSpacingRule final : public RuleKind<InconsistentSpacingRule> {
 public:
  static constexpr std::string_view id = "inconsistent-spacing";
  static constexpr double quantum = 0.5;
  static constexpr std::size_t minimumGapCount = 3;
  static constexpr double minimumRhythmShare = 0.5;

  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;
};

}  // namespace quorbelui
