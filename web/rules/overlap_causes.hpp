#pragma once
// One overlap, one finding: once two elements are judged overlapping, the
// overlap of anything inside the one with anything inside the other (their
// text nodes, pseudo-elements and descendants) is the same cause and is not
// judged again.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

class OverlapCauses {
 public:
  // Whether a and b lie inside (or are) the two elements of a pair already judged, in either order.
  bool isKnown(const SemanticNode& a, const SemanticNode& b) const;

  void add(const SemanticNode& a, const SemanticNode& b);

 private:
  // Each element of a judged pair with the elements it was judged with.
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>> partners_;
};

// Whether the path is the ancestor path or lies below it.
bool isWithinPath(std::string_view path, std::string_view ancestor);

}  // namespace quorbelui::web::WebLint
