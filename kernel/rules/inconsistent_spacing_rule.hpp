#pragma once
// Reports gaps in a row or column that depart from the rhythm most gaps share.

#include <cstddef>
#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class InconsistentSpacingRule final : public FlatRuleKind<InconsistentSpacingRule> {
 public:
  static constexpr std::string_view id = "inconsistent-spacing";
  static constexpr double quantum = 0.5;
  static constexpr std::size_t minimumGapCount = 3;
  static constexpr double minimumRhythmShare = 0.5;

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;
};

}  // namespace quorbelui
