#include "web/snapshot/block_content.hpp"

#include "web/snapshot/element_semantics.hpp"

namespace quorbelui::web {

std::vector<bool> blockContentHolders(const std::vector<std::int64_t>& parents,
                                      const std::vector<std::int64_t>& nodeTypes,
                                      const std::vector<std::string>& names, const LayoutByNode& layout) {
  const std::size_t count = parents.size();
  std::vector<bool> holders(count, false);
  // The nearest ancestor with a box, or -1.
  std::vector<std::int64_t> boxAbove(count, -1);
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t parent = parents[i];
    if (parent < 0) continue;
    const auto p = static_cast<std::size_t>(parent);
    boxAbove[i] = layout[p] ? parent : boxAbove[p];
    const std::optional<LayoutEntry>& entry = layout[i];
    if (nodeTypes[i] != kElementNode || names[i].starts_with("::") || !entry ||
        entry->styles.size() != kComputedStyleCount)
      continue;
    if (!isBlockLevel(entry->styles) || isOutOfFlow(entry->styles) || entry->rect.isEmpty()) continue;
    if (boxAbove[i] >= 0) holders[static_cast<std::size_t>(boxAbove[i])] = true;
  }
  return holders;
}

}  // namespace quorbelui::web
