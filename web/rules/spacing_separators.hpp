#pragma once
// Separators between items of a column or row: an empty block (a paragraph
// with nothing in it, kept for its margins) paints nothing but takes space
// between its neighbours. It splits them into groups on purpose, so the items
// on either side of it keep no rhythm together. So does text that takes no
// part in spacing (loose text between two blocks) standing between them, and
// white space typed to keep a gap between boxes of a line (a non-breaking
// space between groups of a toolbar's buttons), and an empty box a row
// stretches between two groups (a spacer of no height between its buttons), and a thin rule laid on a line between
// two groups of its boxes.

#include <unordered_map>
#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web {

class SpacingSeparators {
 public:
  // The separators of every parent in the tree; the tree must outlive this.
  explicit SpacingSeparators(const SemanticNode& root);

  // An empty block of the two neighbours' parent lies in the gap between them.
  bool separate(const SemanticNode& previous, const SemanticNode& next) const;

 private:
  // The gaps a separator splits: those along both axes, or along one.
  enum class Axes { both, horizontal, vertical };
  struct Separator {
    Rect frame;
    Axes axes;
  };

  // For each child of a parent that holds separators, those separators.
  std::unordered_map<const SemanticNode*, const std::vector<Separator>*> byChild_;
  std::vector<std::vector<Separator>> frames_;
};

}  // namespace quorbelui::web
