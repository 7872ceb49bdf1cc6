#pragma once
// The scroll bars a page draws itself over a view it scrolls by script: a strip without text laid out of the flow
// along the inside of one edge of the box that clips the view, whose track or thumb the pointer drags. Example: a
// box that hides its overflow holds a pane of paragraphs moved by its script and, at its right edge, a 16 px bar
// holding a track and a thumb that listen for the press of the mouse; or a thumb alone, 7 px thick and 2 px inside the
// bottom edge, as long as the share of the pane in view. The bar covers the edge of the pane as a
// scroll bar covers the edge of what it scrolls: what lies under it is reached by scrolling, not hidden.

#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

class PageScrollBars {
 public:
  // Finds the bars of every box of the tree that clips its overflow on some axis.
  explicit PageScrollBars(const SemanticNode& root);

  // One of the two is, or lies in, a scroll bar the page draws, and the other lies outside the bar inside the box
  // whose view it scrolls.
  bool clears(const SemanticNode& a, const SemanticNode& b) const;

 private:
  struct Bar {
    const SemanticNode* bar;
    const SemanticNode* view;
  };
  std::vector<Bar> bars_;
};

}  // namespace quorbelui::web::WebLint
