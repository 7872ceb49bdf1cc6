#pragma once
// Reports leaves of different parents whose visible frames overlap.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class ContentOverlapRule final : public RuleKind<ContentOverlapRule> {
 public:
  static constexpr std::string_view id = "content-overlap";
  static constexpr double tolerance = 0.5;

  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;
};

}  // namespace quorbelui
