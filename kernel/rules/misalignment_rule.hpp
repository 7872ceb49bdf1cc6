#pragma once
// Reports sibling edges that nearly, but not quite, line up.

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/lint/alignment_edge.hpp"
#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class MisalignmentRule final : public FlatRuleKind<MisalignmentRule> {
 public:
  static constexpr std::string_view id = "misalignment";
  static constexpr double alignmentTolerance = 4;
  static constexpr double coincidenceTolerance = 0.5;

  using Edge = AlignmentEdge;
  static constexpr std::array<Edge, 4> allEdges = allAlignmentEdges;
  static std::string_view name(Edge edge) { return alignmentEdgeName(edge); }
  // Gives no edge for any text but the four names.
  static std::optional<Edge> edgeFromRawValue(std::string_view rawValue) { return alignmentEdgeFromName(rawValue); }
  static double value(Edge edge, const Rect& rect) { return alignmentEdgeValue(edge, rect); }

  // Whether a candidate's edge is meant to line up with the same edge of an earlier sibling. An
  // earlier sibling that is not comparable neither aligns the edge nor misses it; by default every
  // sibling is. A rule given one judges only views built over a tree (FlatTree::treeNode).
  using Comparable = std::function<bool(const SemanticNode& candidate, const SemanticNode& earlier, Edge edge)>;

  MisalignmentRule() = default;
  explicit MisalignmentRule(Comparable comparable) : comparable_(std::move(comparable)) {}

  void appendFindings(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings) const override;

 private:
  Comparable comparable_;
};

}  // namespace quorbelui
