#pragma once
// The SVG wireframe of a semantic tree: one outlined box per node, labels, a
// list of the nodes without geometry and, against an earlier tree, the
// structural delta as coloured marks with a legend. Byte-stable output.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/tree/node_path.hpp"
#include "kernel/tree/semantic_node.hpp"

namespace quorbelui {

struct TreeVisualizer {
  struct Options {
    // The most nodes placed in the drawing (boxes and geometry-less entries together).
    std::int64_t maximumNodes = 0;
    // Draw a text label on each box that is large enough.
    bool labels = false;
    // A heading drawn above the boxes.
    std::optional<std::string> title;

    friend bool operator==(const Options&, const Options&) = default;
  };

  // How a node differs from the earlier tree.
  enum class Mark { added, moved, changed, removed };
  static std::string_view rawValue(Mark mark);
  static std::optional<Mark> markFromRawValue(std::string_view raw);

  // The whole document, ending with a line feed. `before`, when given, is the
  // earlier tree whose delta to `tree` is drawn. Never fails.
  static std::string svg(const SemanticNode& tree, const SemanticNode* before, const Options& options);

  // Coordinates rounded to two decimals; whole values without a fraction; "0" when not finite.
  static std::string svgNumber(double value);
  // Escapes markup characters and drops what XML 1.0 cannot carry (C0 controls
  // other than tab and line feed, U+FFFE, U+FFFF).
  static std::string escapeXML(std::string_view text);
  // More than 60 user-perceived characters become the first 59 and "…".
  static std::string shortened(std::string_view text);
  // The attribute's string when it is "#" and 6 or 8 hexadecimal digits.
  static std::optional<std::string> hexColor(const SemanticNode& node, std::string_view key);
  // Text, else id (both shortened), else the role identifier; none for containers and spacers.
  static std::optional<std::string> displayName(const SemanticNode& node);
  // The entry of a geometry-less node in the structure list (unescaped).
  static std::string structureLine(const SemanticNode& node);
  // The tooltip of a box (unescaped lines).
  static std::string nodeTitle(const SemanticNode& node, const NodePath& path, std::optional<Mark> mark);
};

}  // namespace quorbelui
