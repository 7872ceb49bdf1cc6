#include "kernel/tree/node_path.hpp"

namespace quorbelui {

NodePath NodePath::appending(std::string segment) const {
  NodePath path = *this;
  path.segments.push_back(std::move(segment));
  return path;
}

std::optional<NodePath> NodePath::parent() const {
  if (segments.size() < 2) return std::nullopt;
  return NodePath{{segments.begin(), segments.end() - 1}};
}

std::string NodePath::description() const {
  std::string text;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) text += '/';
    text += segments[i];
  }
  return text;
}

}  // namespace quorbelui
