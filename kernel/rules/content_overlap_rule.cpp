#include "kernel/rules/content_overlap_rule.hpp"

#include <algorithm>
#include <map>

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/dense_pairs.hpp"
#include "kernel/rules/finding_cap.hpp"
#include "kernel/rules/node_checks.hpp"
#include "kernel/rules/overlap_pairs.hpp"
#include "kernel/rules/path_chains.hpp"
#include "kernel/rules/pre_order.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace texts {
constexpr std::string_view kMessage =
    "'{B}' overlaps '{A}' by {W} x {H} pt — the two have different parents, so no single container's layout can "
    "resolve it";
constexpr std::string_view kSuggestion =
    "give the containing rows enough height for their content, or truncate the overflowing content so it stays "
    "inside its row";
}  // namespace texts

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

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
    std::vector<std::pair<const SemanticNode*, std::size_t>> pending{{&root, kNone}};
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
    const Visited* up = parent == kNone ? nullptr : &visited_[parent];
    bool layered = node.zIndex.has_value() || isZStack(node.role) || (up && up->layered);
    std::size_t overlay = !up ? kNone : up->node->isOverlaySurface() ? parent : up->overlay;
    std::size_t scroller = !up ? kNone : up->node->isScrollContainer() ? parent : up->scroller;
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
    for (std::size_t s = visited_[at].scroller; s != kNone; s = visited_[s].scroller)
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
    if (overlay == kNone) return kNone;
    const SemanticNode& node = *visited_[overlay].node;
    std::string key = node.structuralPath.empty() ? node.identity() : node.structuralPath;
    return overlayKeys_.try_emplace(std::move(key), overlayKeys_.size()).first->second;
  }

  std::vector<Visited> visited_;
  std::vector<Leaf> leaves_;
  std::map<std::string, std::size_t> overlayKeys_;
};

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
    if (!PathChains::sameEntry(*visited[a].node, *visited[b].node)) firstDifference = depth;
    a = visited[a].parent;
    b = visited[b].parent;
  }
  return firstDifference && !(*firstDifference == lastA && *firstDifference == lastB);
}

// The leaves as members of a dense pair set: a group per overlay, a family
// per chain of ancestors, and the span of the leaf's own path chain, so that
// leaves whose paths run one through the other never pair.
std::vector<std::optional<PairMember>> denseMembers(const Collection& collection, const std::vector<bool>& reportable) {
  const std::vector<Visited>& visited = collection.visited();
  std::vector<const SemanticNode*> nodes(visited.size());
  std::vector<std::size_t> parents(visited.size());
  for (std::size_t i = 0; i < visited.size(); ++i) {
    nodes[i] = visited[i].node;
    parents[i] = visited[i].parent == kNone ? PathChains::noParent : visited[i].parent;
  }
  PathChains chains(nodes, parents);
  const std::vector<Leaf>& leaves = collection.leaves();
  std::vector<std::optional<PairMember>> places(leaves.size());
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    std::optional<OverlapBox> box = overlapBox(leaves[i].frame, ContentOverlapRule::tolerance);
    if (!box) continue;
    const PathChains::Chain& chain = chains.of(leaves[i].visited);
    auto group = static_cast<std::uint32_t>(leaves[i].overlayKey == kNone ? 0 : leaves[i].overlayKey + 1);
    places[i] = PairMember{*box, reportable[i], group, chain.parent, chain.spanBegin, chain.spanEnd};
  }
  return places;
}

// The first overlaps in pair order that fit under the cap, and how many there are.
PairListing listOverlaps(const Collection& collection, std::size_t room) {
  const std::vector<Leaf>& leaves = collection.leaves();
  std::vector<Rect> frames;
  std::vector<bool> reportable;
  frames.reserve(leaves.size());
  for (const Leaf& leaf : leaves) {
    frames.push_back(leaf.frame);
    reportable.push_back(!LintContext::isSuppressed(ContentOverlapRule::id, *collection.visited()[leaf.visited].node));
  }
  PairSelection selection(room);
  bool swept =
      forEachOverlappingPair(frames, ContentOverlapRule::tolerance, sweepWorkLimit(frames.size()),
                             [&](std::size_t a, std::size_t b, double, double) {
                               if (reportable[b] && leaves[a].overlayKey == leaves[b].overlayKey &&
                                   haveDifferentParents(collection.visited(), leaves[a].visited, leaves[b].visited))
                                 selection.add(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b));
                             });
  if (swept) return std::move(selection).take();
  return listDensePairs(denseMembers(collection, reportable), room);
}

}  // namespace

std::vector<Finding> ContentOverlapRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  Collection collection(root);
  FindingCap cap;
  PairListing listing = listOverlaps(collection, cap.room());
  std::vector<Finding> findings;
  for (auto [earlier, later] : listing.pairs) {
    const Leaf& a = collection.leaves()[earlier];
    const Leaf& b = collection.leaves()[later];
    const SemanticNode& nodeA = *collection.visited()[a.visited].node;
    const SemanticNode& nodeB = *collection.visited()[b.visited].node;
    auto [width, height] = overlapSize(a.frame, b.frame);
    std::string message = fillTemplate(texts::kMessage, {{"B", findingName(nodeB)},
                                                         {"A", findingName(nodeA)},
                                                         {"W", foundation::formatNumber(width)},
                                                         {"H", foundation::formatNumber(height)}});
    appendFinding(findings, context.makeFinding(id, nodeB, std::move(message), std::string(texts::kSuggestion),
                                                Finding::Severity::error));
  }
  cap.record(listing.pairs.size(), listing.total);
  cap.close(id, Finding::Severity::error, root, context, findings);
  return findings;
}

}  // namespace quorbelui
