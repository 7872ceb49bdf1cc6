#pragma once
// Reports visible containers that take up space but render nothing.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class EmptyContainerRule final : public FlatRuleKind<EmptyContainerRule> {
 public:
  static constexpr std::string_view id = "empty-container";
  static constexpr double minimumReportableArea = 1;

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;
};

}  // namespace quorbelui
