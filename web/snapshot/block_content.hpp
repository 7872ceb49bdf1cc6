#pragma once
// Which elements hold blocks of their own. A box whose flow holds a block
// that shows something (a paragraph, a code block, a nested list) is set out
// by that block's margins; one that holds only lines of text and inline boxes
// sits as tight as its lines.

#include <cstdint>
#include <string>
#include <vector>

#include "web/snapshot/style_interpretation.hpp"

namespace quorbelui::web {

// Per node, in document order (a parent before its children): the element has a block-level child in its flow
// with area. Generated content (a list item's marker, a ::before) is the style's, not content the element holds.
// A child without a box of its own (display: contents) lends its children to the nearest box above it.
std::vector<bool> blockContentHolders(const std::vector<std::int64_t>& parents,
                                      const std::vector<std::int64_t>& nodeTypes,
                                      const std::vector<std::string>& names, const LayoutByNode& layout);

}  // namespace quorbelui::web
