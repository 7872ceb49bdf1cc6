#include "web/snapshot/line_ellipsis.hpp"

#include "web/snapshot/element_semantics.hpp"

namespace quorbelui::web {
namespace {

// The nearest ancestor of the text that lays out lines: inline boxes and elements without a box of their own
// (display: contents) place their text in an outer block's lines.
std::optional<std::size_t> lineBlock(std::size_t text, const std::vector<std::int64_t>& parents,
                                     const LayoutByNode& layout) {
  for (std::int64_t k = parents[text]; k >= 0; k = parents[static_cast<std::size_t>(k)]) {
    const std::optional<LayoutEntry>& entry = layout[static_cast<std::size_t>(k)];
    if (!entry) continue;
    if (entry->styles.size() != kComputedStyleCount) return std::nullopt;
    if (entry->styles[style::display] != "inline") return static_cast<std::size_t>(k);
  }
  return std::nullopt;
}

bool endsCutLinesInEllipsis(const StyleRow& row) {
  return row[style::textOverflow] != "clip" && row[style::overflowX] != "visible";
}

}  // namespace

std::vector<std::optional<std::size_t>> ellipsisBlocks(const std::vector<std::int64_t>& parents,
                                                       const std::vector<std::int64_t>& nodeTypes,
                                                       const LayoutByNode& layout) {
  std::vector<std::optional<std::size_t>> blocks(parents.size());
  for (std::size_t i = 0; i < parents.size(); ++i) {
    if (nodeTypes[i] != kTextNode || !layout[i]) continue;
    std::optional<std::size_t> block = lineBlock(i, parents, layout);
    if (block && endsCutLinesInEllipsis(layout[*block]->styles)) blocks[i] = block;
  }
  return blocks;
}

}  // namespace quorbelui::web
