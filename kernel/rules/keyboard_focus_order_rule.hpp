#pragma once
// Reports keyboard focus problems recorded in node attributes.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class KeyboardFocusOrderRule final : public RuleKind<KeyboardFocusOrderRule> {
 public:
  static constexpr std::string_view id = "keyboard-focus-order";

  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;
};

}  // namespace quorbelui
