#pragma once
// Reports gaps in a row or column that depart from the rhythm most gaps share.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class InconsistentSpacingRule final : public FlatRuleKind<InconsistentSpacingRule> {
 public:
  static constexpr std::string_view id = "inconsistent-spacing";
  static constexpr double quantum = 0.5;
  static constexpr std::size_t minimumGapCount = 3;
  static constexpr double minimumRhythmShare = 0.5;

  // Whether the gap between two neighbours belongs to the rhythm. A gap between neighbours that are
  // not comparable neither sets the rhythm nor is reported; by default every gap is. A rule given
  // one, or a kind, judges only views built over a tree (FlatTree::treeNode).
  using Comparable = std::function<bool(const SemanticNode& previous, const SemanticNode& next)>;

  // The kind of the gap between two neighbours. Gaps of one kind keep a rhythm of their own: a gap
  // is measured only against the gaps of its kind. Without it, all gaps share one rhythm.
  using GapKind = std::function<std::string(const SemanticNode& previous, const SemanticNode& next)>;

  InconsistentSpacingRule() = default;
  explicit InconsistentSpacingRule(Comparable comparable, GapKind kind = {})
      : comparable_(std::move(comparable)), kind_(std::move(kind)) {}

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;

 private:
  Comparable comparable_;
  GapKind kind_;
};

}  // namespace quorbelui
