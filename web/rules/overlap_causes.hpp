#pragma once
// One overlap, one finding: once two elements are judged overlapping, the
// overlap of anything inside the one with anything inside the other (their
// text nodes, pseudo-elements and descendants) is the same cause and is not
// judged again.

#include <string>
#include <utility>
#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

class OverlapCauses {
 public:
  // Whether a and b lie inside (or are) the two elements of a pair already judged, in either order.
  bool isKnown(const SemanticNode& a, const SemanticNode& b) const;

  void add(const SemanticNode& a, const SemanticNode& b);

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
};

// Whether the path is the ancestor path or lies below it.
bool isWithinPath(std::string_view path, std::string_view ancestor);

}  // namespace quorbelui::web::WebLint
