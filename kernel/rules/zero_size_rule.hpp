#pragma once
// Reports visible nodes that paint no area.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class ZeroSizeRule final : public FlatRuleKind<ZeroSizeRule> {
 public:
  static constexpr std::string_view id = "zero-size";
  static constexpr std::string_view probeRolePrefix = "quorbel.";

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;
};

}  // namespace quorbelui
