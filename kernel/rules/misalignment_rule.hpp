#pragma once
// Reports sibling edges that nearly, but not quite, line up.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "kernel/lint/lint_rule.hpp"

namespace quorbelui {

class MisalignmentRule final : public RuleKind<MisalignmentRule> {
 public:
  static constexpr std::string_view id = "misalignment";
  static constexpr double alignmentTolerance = 4;
  static constexpr double coincidenceTolerance = 0.5;

  enum class Edge { leading, trailing, top, bottom };
  static constexpr std::array<Edge, 4> allEdges = {Edge::leading, Edge::trailing, Edge::top, Edge::bottom};
  static std::string_view name(Edge edge);
  // Gives no edge for any text but the four names.
  static std::optional<Edge> edgeFromRawValue(std::string_view rawValue);
  static double value(Edge edge, const Rect& rect);

  std::vector<Finding> evaluate(const SemanticNode& root, const LintContext& context) const override;
};

}  // namespace quorbelui
