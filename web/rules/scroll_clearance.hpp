#pragma once
// Where the top-level documents of a tree let their content scroll out from under elements fixed to the viewport.

#include <optional>
#include <unordered_map>
#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

class ScrollClearance {
 public:
  // Reads the tree's top-level documents (nodes carrying the document's bounds and viewport) and the elements fixed
  // to the viewport in them.
  explicit ScrollClearance(const SemanticNode& root);

  // One of the two lies in an element fixed to the viewport and the other scrolls with the same document, and some
  // scroll position the document allows brings the overlap's part of the scrolling one into view wholly clear of the
  // fixed one, on either axis.
  bool clears(const SemanticNode& a, const SemanticNode& b, const Rect& overlap) const;

 private:
  struct Document {
    Rect bounds;
    Rect viewport;
  };
  struct Placement {
    std::size_t document;
    bool fixed;
  };
  std::vector<Document> documents_;
  std::unordered_map<const SemanticNode*, Placement> placements_;
};

}  // namespace quorbelui::web::WebLint
