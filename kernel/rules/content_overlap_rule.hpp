#pragma once
// Reports leaves of different parents whose visible frames overlap.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class ContentOverlapRule final : public FlatRuleKind<ContentOverlapRule> {
 public:
  static constexpr std::string_view id = "content-overlap";
  static constexpr double tolerance = 0.5;

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;
};

}  // namespace quorbelui
