#pragma once
// Reports keyboard focus problems recorded in node attributes.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class KeyboardFocusOrderRule final : public FlatRuleKind<KeyboardFocusOrderRule> {
 public:
  static constexpr std::string_view id = "keyboard-focus-order";

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;
};

}  // namespace quorbelui
