#include "kernel/lint/alignment_edge.hpp"

namespace quorbelui {
namespace {

constexpr std::array<std::string_view, 4> kEdgeNames = {"leading", "trailing", "top", "bottom"};

}  // namespace

std::string_view alignmentEdgeName(AlignmentEdge edge) { return kEdgeNames[static_cast<std::size_t>(edge)]; }

std::optional<AlignmentEdge> alignmentEdgeFromName(std::string_view name) {
  for (AlignmentEdge edge : allAlignmentEdges)
    if (alignmentEdgeName(edge) == name) return edge;
  return std::nullopt;
}

}  // namespace quorbelui
