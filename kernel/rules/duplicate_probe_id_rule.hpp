#pragma once
// Reports every id carried by more than one node, once, on its first node.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class DuplicateProbeIDRule final : public RuleKind<DuplicateProbeIDRule> {
 public:
  static constexpr std::string_view id = "duplicate-probe-id";

  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;
};

}  // namespace quorbelui
