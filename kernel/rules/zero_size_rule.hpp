#pragma once
// Reports visible nodes that paint no area.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class ZeroSizeRule final : public RuleKind<ZeroSizeRule> {
 public:
  static constexpr std::string_view id = "zero-size";
  static constexpr std::string_view probeRolePrefix = "quorbel.";

  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;
};

}  // namespace quorbelui
