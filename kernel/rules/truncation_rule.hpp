#pragma once
// Reports text that rendered fewer lines than it needs or is too narrow for its one line.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class TruncationRule final : public FlatRuleKind<TruncationRule> {
 public:
  static constexpr std::string_view id = "truncation";

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;
};

}  // namespace quorbelui
