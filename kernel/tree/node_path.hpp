#pragma once
// The address of a node in a tree: segments from the root segment "$root".

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbelui {

struct NodePath {
  std::vector<std::string> segments;

  static constexpr std::string_view rootSegment = "$root";
  static NodePath root() { return NodePath{{std::string(rootSegment)}}; }

  NodePath appending(std::string segment) const;
  // Absent for fewer than two segments.
  std::optional<NodePath> parent() const;
  std::string leaf() const { return segments.empty() ? std::string() : segments.back(); }
  // The segments joined with "/".
  std::string description() const;

  friend bool operator==(const NodePath&, const NodePath&) = default;
  friend auto operator<=>(const NodePath&, const NodePath&) = default;
};

}  // namespace quorbelui

template <>
struct std::hash<quorbelui::NodePath> {
  std::size_t operator()(const quorbelui::NodePath& path) const noexcept {
    std::size_t h = path.segments.size();
    for (const auto& segment : path.segments) h = h * 1000003u ^ std::hash<std::string>{}(segment);
    return h;
  }
};
