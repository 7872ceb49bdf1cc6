#include "kernel/rules/misalignment_rule.hpp"

namespace quorbelui {
namespace {

constexpr std::array<std::string_view, 4> edgeNames = {"leading", "trailing", "top", "bottom"};

}  // namespace

std::string_view MisalignmentRule::name(Edge edge) { return edgeNames[static_cast<std::size_t>(edge)]; }

std::optional<MisalignmentRule::Edge> MisalignmentRule::edgeFromRawValue(std::string_view rawValue) {
  for (Edge edge : allEdges)
    if (name(edge) == rawValue) return edge;
  return std::nullopt;
}

double MisalignmentRule::value(Edge edge, const Rect& rect) {
  switch (edge) {
    case Edge::leading: return rect.x;
    case Edge::trailing: return rect.maxX();
    case Edge::top: return rect.y;
    case Edge::bottom: return rect.maxY();
  }
  return rect.x;
}

std::vector<Finding> MisalignmentRule::evaluate(const SemanticNode&, const LintContext&) const { return {}; }

}  // namespace quorbelui
