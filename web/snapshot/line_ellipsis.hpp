#pragma once
// Which block container ends the lines of a text in an ellipsis: the block
// whose line boxes hold the text (its nearest ancestor not displayed inline)
// when that block clips its inline overflow and its text-overflow is not
// clip. The browser then paints the text only up to the block's edges and
// draws an ellipsis where it cuts a line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "web/snapshot/style_interpretation.hpp"

namespace quorbelui::web {

// Per node: for a text node whose lines its block ends in an ellipsis, that block's index; none otherwise.
std::vector<std::optional<std::size_t>> ellipsisBlocks(const std::vector<std::int64_t>& parents,
                                                       const std::vector<std::int64_t>& nodeTypes,
                                                       const LayoutByNode& layout);

}  // namespace quorbelui::web
