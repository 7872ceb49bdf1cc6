#pragma once
// Reports text that rendered fewer lines than it needs or is too narrow for its one line.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class TruncationRule final : public RuleKind<TruncationRule> {
 public:
  static constexpr std::string_view id = "truncation";

  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;
};

}  // namespace quorbelui
