#pragma once
// Reports interactive controls smaller than the minimum tap target.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class TapTargetRule final : public FlatRuleKind<TapTargetRule> {
 public:
  static constexpr std::string_view id = "tap-target";

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;
};

}  // namespace quorbelui
