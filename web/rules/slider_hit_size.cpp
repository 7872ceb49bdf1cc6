#include "web/rules/slider_hit_size.hpp"

#include <algorithm>

#include "web/rules/web_attributes.hpp"

namespace quorbelui::web {

Size hitSize(const FlatTree& tree, FlatTree::Index at) {
  const Rect& painted = tree.paintedFrame(at);
  Size size{painted.width, painted.height};
  NodeView node = tree.node(at);
  std::optional<double> thumbWidth = numberAttribute(node, keys::sliderThumbWidth);
  std::optional<double> thumbHeight = numberAttribute(node, keys::sliderThumbHeight);
  if (!thumbWidth || !thumbHeight) return size;
  // The thumb runs along the track: across it, the taller of the two is grabbed; along it, the track's length.
  return {std::max(size.width, *thumbWidth), std::max(size.height, *thumbHeight)};
}

}  // namespace quorbelui::web
