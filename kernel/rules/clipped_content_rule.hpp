#pragma once
// Reports content that reaches past an edge of an element enclosing it.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class ClippedContentRule final : public FlatRuleKind<ClippedContentRule> {
 public:
  static constexpr std::string_view id = "clipped-content";
  static constexpr double tolerance = 0.5;

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;
};

}  // namespace quorbelui
