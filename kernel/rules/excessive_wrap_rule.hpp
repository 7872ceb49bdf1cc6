#pragma once
// Reports text that wraps onto more lines than the context allows.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class ExcessiveWrapRule final : public RuleKind<ExcessiveWrapRule> {
 public:
  static constexpr std::string_view id = "excessive-wrap";

  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;
};

}  // namespace quorbelui
