#pragma once
// Reports every id carried by more than one node, once, on its first node.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class DuplicateProbeIDRule final : public FlatRuleKind<DuplicateProbeIDRule> {
 public:
  static constexpr std::string_view id = "duplicate-probe-id";

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;
};

}  // namespace quorbelui
