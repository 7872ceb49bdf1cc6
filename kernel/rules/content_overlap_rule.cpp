#include "kernel/rules/content_overlap_rule.hpp"

#include <algorithm>
#include <map>

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/node_checks.hpp"
#include "kernel/rules/pre_order.hpp"
#include "kernel/rules/overlap_pairs.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace texts {
constexpr std::string_view message =
    "'{B}' overlaps '{A}' by {W} x {H} pt — the two have different parents, so no single container's layout can "
    "resolve it";
constexpr std::string_view suggestion =
    "give the containing rows enough height for their content, or truncate the overflowing content so it stays "
    "inside its row";
}  // namespace texts

constexpr std::size_t none = static_cast<std::size_t>(-1);

// What the walk knows about a node from its path: its parent, whether layering
// is declared on the path, its nearest overlay ancestor and its nearest
// scrolling ancestor (both as indices of visited nodes).
struct Visited {
  const SemanticNode* node;
  std::size_t parent;
  std::size_t depth;  // the root's is 0
  bool layered;
  std::size_t overlay;
  std::size_t scroller;
};

struct Leaf {
  std::size_t visited;
  std::size_t overlayKey;
  Rect frame;
};

class Collection {
 public:
  explicit Collection(const SemanticNode& root) {
    std::vector<std::pair<const SemanticNode*, std::size_t>> pending{{&root, none}};
    while (!pending.empty()) {
      auto [node, parent] = pending.back();
      pending.pop_back();
      std::size_t at = visit(*node, parent);
      for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
        prefetchNode(*child);
        pending.emplace_back(&*child, at);
      }
    }
  }

  const std::vector<Visited>& visited() const { return visited_; }
  const std::vector<Leaf>& leaves() const { return leaves_; }

 private:
  std::size_t visit(const SemanticNode& node, std::size_t parent) {
    const Visited* up = parent == none ? nullptr : &visited_[parent];
    bool layered = node.zIndex.has_value() || isZStack(node.role) || (up && up->layered);
    std::size_t overlay = !up ? none : up->node->isOverlaySurface() ? parent : up->overlay;
    std::size_t scroller = !up ? none : up->node->isScrollContainer() ? parent : up->scroller;
    visited_.push_back({&node, parent, up ? up->depth + 1 : 0, layered, overlay, scroller});
    std::size_t at = visited_.size() - 1;
    if (node.children.empty() && !layered && isMeasurable(node)) {
      if (auto frame = visibleFrame(at)) leaves_.push_back({at, overlayKey(overlay), *frame});
    }
    return at;
  }

  // The leaf's frame cut to each scrolling ancestor in turn, from the root down.
  std::optional<Rect> visibleFrame(std::size_t at) const {
    std::vector<const Rect*> scrollers;
    for (std::size_t s = visited_[at].scroller; s != none; s = visited_[s].scroller)
      scrollers.push_back(&visited_[s].node->frame);
    Rect r = visited_[at].node->frame;
    for (auto s = scrollers.rbegin(); s != scrollers.rend(); ++s) {
      std::optional<Rect> cut = r.intersection(**s);  // nothing unless both are non-empty and overlap
      if (!cut) return std::nullopt;
      r = *cut;
    }
    if (r.isEmpty()) return std::nullopt;
    return r;
  }

  // Overlays are told apart by their structural path, or their identity when it is empty.
  std::size_t overlayKey(std::size_t overlay) {
    if (overlay == none) return none;
    const SemanticNode& node = *visited_[overlay].node;
    std::string key = node.structuralPath.empty() ? node.identity() : node.structuralPath;
    return overlayKeys_.try_emplace(std::move(key), overlayKeys_.size()).first->second;
  }

  std::vector<Visited> visited_;
  std::vector<Leaf> leaves_;
  std::map<std::string, std::size_t> overlayKeys_;
};

bool sameEntry(const SemanticNode& a, const SemanticNode& b) {
  return &a == &b || (a.structuralPath == b.structuralPath && a.identity() == b.identity());
}

// Whether the two paths part before their last entries: leaves with one chain
// of ancestors are siblings, and a path that never parts is no pair at all.
// Both paths are climbed together from the depth they share, remembering the
// shallowest position at which their entries differ.
bool haveDifferentParents(const std::vector<Visited>& visited, std::size_t a, std::size_t b) {
  std::size_t lastA = visited[a].depth;
  std::size_t lastB = visited[b].depth;
  std::size_t shared = std::min(lastA, lastB);
  while (visited[a].depth > shared) a = visited[a].parent;
  while (visited[b].depth > shared) b = visited[b].parent;
  std::optional<std::size_t> firstDifference;
  for (std::size_t depth = shared + 1; depth-- > 0;) {
    if (a == b) break;  // the same node: every shallower entry is shared too
    if (!sameEntry(*visited[a].node, *visited[b].node)) firstDifference = depth;
    a = visited[a].parent;
    b = visited[b].parent;
  }
  return firstDifference && !(*firstDifference == lastA && *firstDifference == lastB);
}

}  // namespace

std::vector<Finding> ContentOverlapRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  Collection collection(root);
  const std::vector<Leaf>& leaves = collection.leaves();
  std::vector<Rect> frames;
  frames.reserve(leaves.size());
  for (const Leaf& leaf : leaves) frames.push_back(leaf.frame);

  std::vector<Finding> findings;
  for (const OverlapPair& pair : overlappingPairs(frames, tolerance)) {
    const Leaf& a = leaves[pair.earlier];
    const Leaf& b = leaves[pair.later];
    if (a.overlayKey != b.overlayKey) continue;
    if (!haveDifferentParents(collection.visited(), a.visited, b.visited)) continue;
    const SemanticNode& nodeA = *collection.visited()[a.visited].node;
    const SemanticNode& nodeB = *collection.visited()[b.visited].node;
    std::string message = fillTemplate(texts::message, {{"B", findingName(nodeB)},
                                                        {"A", findingName(nodeA)},
                                                        {"W", foundation::formatNumber(pair.width)},
                                                        {"H", foundation::formatNumber(pair.height)}});
    appendFinding(findings, context.makeFinding(id, nodeB, std::move(message), std::string(texts::suggestion),
                                                Finding::Severity::error));
  }
  return findings;
}

}  // namespace quorbelui
