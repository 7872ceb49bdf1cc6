#pragma once
// Reports visible siblings whose frames overlap by more than the tolerance in both directions.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class SiblingOverlapRule final : public FlatRuleKind<SiblingOverlapRule> {
 public:
  static constexpr std::string_view id = "sibling-overlap";
  static constexpr double tolerance = 0.5;

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;
};

}  // namespace quorbelui
