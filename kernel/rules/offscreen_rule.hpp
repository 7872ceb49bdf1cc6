#pragma once
// Reports visible nodes that lie wholly outside the viewport or their overlay surface.

#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class OffscreenRule final : public FlatRuleKind<OffscreenRule> {
 public:
  static constexpr std::string_view id = "offscreen";
  // Begins the warning given when placement could not be judged.
  static constexpr std::string_view notJudgedPrefix = "offscreen was not judged:";

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;
};

}  // namespace quorbelui
