// Two semantic trees read from JSON, divided by a NUL byte: the delta between
// them replays the first into the second and survives a trip through its JSON
// form. A visibility that only one tree reports is not part of a delta, so
// visibility counts only when every node of both trees reports it or none does.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz/fuzz_input.hpp"
#include "kernel/delta/delta_replay.hpp"
#include "kernel/delta/tree_delta_json.hpp"
#include "kernel/delta/tree_diff.hpp"

namespace {

using namespace quorbelui;

TreeDelta readTreeDelta(std::string_view text) { return treeDeltaFromJson(foundation::parseJson(text).root()); }
std::string writeTreeDelta(const TreeDelta& delta) { return foundation::jsonDocument(delta); }

// How many nodes of the tree report their visibility, and how many there are.
std::pair<std::size_t, std::size_t> visibilityReports(const SemanticNode& tree) {
  std::vector<const SemanticNode*> nodes = tree.flattened();
  std::size_t reporting = 0;
  for (const SemanticNode* node : nodes) reporting += node->isVisible.has_value();
  return {reporting, nodes.size()};
}

bool visibilityAlike(const SemanticNode& before, const SemanticNode& after) {
  auto [reportingBefore, nodesBefore] = visibilityReports(before);
  auto [reportingAfter, nodesAfter] = visibilityReports(after);
  return (reportingBefore == 0 && reportingAfter == 0) ||
         (reportingBefore == nodesBefore && reportingAfter == nodesAfter);
}

// The tree read by the reader is at most kMaxTreeDepth levels deep.
SemanticNode withoutVisibility(SemanticNode node) {
  node.isVisible.reset();
  for (SemanticNode& child : node.children) child = withoutVisibility(std::move(child));
  return node;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto documents = fuzz::splitAtNul(fuzz::inputText(data, size));
  if (!documents) return 0;
  std::optional<SemanticNode> before = fuzz::readOrNone([&] { return readSemanticNode(documents->first); });
  if (!before) return 0;
  std::optional<SemanticNode> after = fuzz::readOrNone([&] { return readSemanticNode(documents->second); });
  if (!after) return 0;

  TreeDelta delta = TreeDiff::compute(*before, *after);
  SemanticNode replayed = TreeDiff::apply(delta, *before);
  if (visibilityAlike(*before, *after))
    fuzz::require(replayed == *after);
  else
    fuzz::require(withoutVisibility(replayed) == withoutVisibility(*after));
  fuzz::require(readTreeDelta(writeTreeDelta(delta)) == delta);
  return 0;
}
