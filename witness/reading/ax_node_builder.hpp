#pragma once
// Builds the semantic node of one element and, within the read's limits, of
// its descendants: one attributes request per element.

#include <optional>
#include <string_view>

#include "kernel/tree/semantic_node.hpp"
#include "platform/accessibility/client/ax_element_source.hpp"
#include "platform/ui/geometry.hpp"

namespace quorbelui::witness {

// What one surface read shares between its nodes.
struct NodeRead {
  platform::accessibility::AxElementSource& source;
  // Nodes still to build; changed in place by every node.
  long budget = 0;
  std::optional<platform::accessibility::AxElement> focused;
  platform::ui::Point anchor;
  // Set when the budget ran out while an element still had children to visit.
  bool truncated = false;
  // Set when an element at the depth limit had children that were not read.
  bool depthCut = false;
  // Nodes take the element's identifier as their id.
  bool identifiersAsIds = false;
};

SemanticNode buildNode(NodeRead& read, const platform::accessibility::AxElement& element, int depth,
                       std::string_view parentAXRole);

}  // namespace quorbelui::witness
