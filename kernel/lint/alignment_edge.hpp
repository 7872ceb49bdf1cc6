#pragma once
// The four frame edges on which alignment is judged, shared by the
// misalignment rule and the aligned expectation.

#include <array>
#include <optional>
#include <string_view>

#include "kernel/tree/geometry.hpp"

namespace quorbelui {

enum class AlignmentEdge { leading, trailing, top, bottom };

// In judging order.
inline constexpr std::array<AlignmentEdge, 4> allAlignmentEdges = {AlignmentEdge::leading, AlignmentEdge::trailing,
                                                                   AlignmentEdge::top, AlignmentEdge::bottom};

// The case name: "leading", "trailing", "top" or "bottom".
std::string_view alignmentEdgeName(AlignmentEdge edge);
// Gives no edge for any text but the four names.
std::optional<AlignmentEdge> alignmentEdgeFromName(std::string_view name);

// The edge's coordinate in the frame's own terms; right-to-left layouts are not mirrored.
inline double alignmentEdgeValue(AlignmentEdge edge, const Rect& rect) {
  switch (edge) {
    case AlignmentEdge::leading: return rect.x;
    case AlignmentEdge::trailing: return rect.maxX();
    case AlignmentEdge::top: return rect.y;
    case AlignmentEdge::bottom: return rect.maxY();
  }
  return rect.x;
}

}  // namespace quorbelui
