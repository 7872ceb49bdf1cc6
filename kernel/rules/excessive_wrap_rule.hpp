#pragma once
// Reports text that wraps onto more lines than the context allows.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class ExcessiveWrapRule final : public FlatRuleKind<ExcessiveWrapRule> {
 public:
  static constexpr std::string_view id = "excessive-wrap";

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;
};

}  // namespace quorbelui
