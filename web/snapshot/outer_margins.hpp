#pragma once
// The margins a box shows its siblings. In block flow a box's top and bottom
// margins collapse with those of its first and last in-flow children when no
// padding, border or content separates them, so a section whose first child
// is a heading stands as far from its neighbour as the heading's margin asks.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "web/snapshot/style_interpretation.hpp"

namespace quorbelui::web {

struct OuterMargins {
  double top = 0;
  double right = 0;
  double bottom = 0;
  double left = 0;
  friend bool operator==(const OuterMargins&, const OuterMargins&) = default;
};

// Per node, in document order (a parent before its children): its own margins, the top and bottom ones
// collapsed with its children's where CSS collapses them. Zero for nodes without a full style row.
std::vector<OuterMargins> outerMargins(const std::vector<std::int64_t>& parents,
                                       const std::vector<std::int64_t>& nodeTypes,
                                       const std::vector<std::optional<std::string>>& values,
                                       const LayoutByNode& layout);

}  // namespace quorbelui::web
