#pragma once
// One overlap, one finding: once two elements are judged overlapping, the
// overlap of anything inside the one with anything inside the other (their
// text nodes, pseudo-elements and descendants) is the same cause and is not
// judged again. And one element running into a block of text is one cause,
// however many of the block's text runs and inline boxes it crosses: once such
// a pair is reported, the element's overlap with the rest of that block (and
// the rest of its own block's overlap with the other) is not reported again.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::web::WebLint {

class OverlapCauses {
 public:
  // Whether a and b lie inside (or are) the two elements of a pair already judged, in either order.
  bool isKnown(const SemanticNode& a, const SemanticNode& b) const;

  void add(const SemanticNode& a, const SemanticNode& b);

  // Whether a pair that lies in the same two blocks of text as a and b, in either order, was reported.
  bool isReportedBlock(const SemanticNode& a, const SemanticNode& b) const;

  // Records that a finding was reported on the pair a and b.
  void addReported(const SemanticNode& a, const SemanticNode& b);

 private:
  // Each element of a judged pair with the elements it was judged with.
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>> partners_;
  // The blocks of the reported pairs, each pair in both orders.
  std::set<std::pair<std::string, std::string>> reportedBlocks_;
};

// Whether the path is the ancestor path or lies below it.
bool isWithinPath(std::string_view path, std::string_view ancestor);

}  // namespace quorbelui::web::WebLint
