#include "kernel/rules/content_overlap_rule.hpp"

#include <algorithm>
#include <map>

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/dense_pairs.hpp"
#include "kernel/rules/finding_cap.hpp"
#include "kernel/lint/node_checks.hpp"
#include "kernel/rules/overlap_pairs.hpp"
#include "kernel/rules/path_chains.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace content_overlap_texts {
constexpr MessageTemplate kMessage{
    "'{B}' overlaps '{A}' by {W} x {H} pt — the two have different parents, so no single container's layout can "
    "resolve it"};
constexpr std::string_view kSuggestion =
    "give the containing rows enough height for their content, or truncate the overflowing content so it stays "
    "inside its row";
}  // namespace content_overlap_texts

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// What the walk knows about a node from its path: whether layering is
// declared on the path, its nearest overlay ancestor and its nearest
// scrolling ancestor (both as node indices).
struct Visited {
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
  explicit Collection(const FlatTree& tree) : tree_(tree) {
    visited_.reserve(tree.size());
    for (FlatTree::Index at = 0; at < tree.size(); ++at) visit(at);
    // Only the leaves are read from here on.
    std::vector<Visited>().swap(visited_);
  }

  const FlatTree& tree() const { return tree_; }
  const std::vector<Leaf>& leaves() const { return leaves_; }

 private:
  void visit(FlatTree::Index at) {
    FlatTree::Index parent = tree_.parent(at);
    const Visited* up = parent == FlatTree::none ? nullptr : &visited_[parent];
    bool layered = tree_.hasZIndex(at) || tree_.isZStack(at) || (up && up->layered);
    std::size_t overlay = !up ? kNone : tree_.isOverlaySurface(parent) ? parent : up->overlay;
    std::size_t scroller = !up ? kNone : tree_.isScrollContainer(parent) ? parent : up->scroller;
    visited_.push_back({layered, overlay, scroller});
    if (tree_.childCount(at) == 0 && !layered && tree_.isMeasurable(at)) {
      if (auto frame = visibleFrame(at)) leaves_.push_back({at, overlayKey(overlay), *frame});
    }
  }

  // The leaf's frame cut to each scrolling ancestor in turn, from the root down.
  std::optional<Rect> visibleFrame(std::size_t at) {
    scrollers_.clear();
    for (std::size_t s = visited_[at].scroller; s != kNone; s = visited_[s].scroller)
      scrollers_.push_back(&tree_.frame(static_cast<FlatTree::Index>(s)));
    Rect r = tree_.frame(static_cast<FlatTree::Index>(at));
    for (auto s = scrollers_.rbegin(); s != scrollers_.rend(); ++s) {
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
    NodeView node = tree_.node(static_cast<FlatTree::Index>(overlay));
    std::string key = node.structuralPath.empty() ? node.identity() : std::string(node.structuralPath);
    return overlayKeys_.try_emplace(std::move(key), overlayKeys_.size()).first->second;
  }

  const FlatTree& tree_;
  std::vector<Visited> visited_;
  std::vector<Leaf> leaves_;
  std::vector<const Rect*> scrollers_;
  std::map<std::string, std::size_t> overlayKeys_;
};

// Whether the two paths part before their last entries: leaves with one chain
// of ancestors are siblings, and a path that never parts is no pair at all.
// Both paths are climbed together from the depth they share, remembering the
// shallowest position at which their entries differ.
bool haveDifferentParents(const FlatTree& tree, FlatTree::Index a, FlatTree::Index b) {
  std::size_t lastA = tree.depth(a);
  std::size_t lastB = tree.depth(b);
  std::size_t shared = std::min(lastA, lastB);
  while (tree.depth(a) > shared) a = tree.parent(a);
  while (tree.depth(b) > shared) b = tree.parent(b);
  std::optional<std::size_t> firstDifference;
  for (std::size_t depth = shared + 1; depth-- > 0;) {
    if (a == b) break;  // the same node: every shallower entry is shared too
    if (!PathChains::sameEntry(tree.node(a), tree.node(b))) firstDifference = depth;
    a = tree.parent(a);
    b = tree.parent(b);
  }
  return firstDifference && !(*firstDifference == lastA && *firstDifference == lastB);
}

// The leaves as members of a dense pair set: a group per overlay, a family
// per chain of ancestors, and the span of the leaf's own path chain, so that
// leaves whose paths run one through the other never pair.
std::vector<std::optional<PairMember>> denseMembers(const Collection& collection, const std::vector<bool>& reportable) {
  const FlatTree& tree = collection.tree();
  PathChains chains(tree);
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
    auto at = static_cast<FlatTree::Index>(leaf.visited);
    const FlatTree& tree = collection.tree();
    reportable.push_back(
        !LintContext::isSuppressedBy(ContentOverlapRule::id, tree.attribute(at, AttributeKey::quorbelSuppress)));
  }
  PairSelection selection(room);
  bool swept = forEachOverlappingPair(
      frames, ContentOverlapRule::tolerance, sweepWorkLimit(frames.size()),
      [&](std::size_t a, std::size_t b, double, double) {
        if (reportable[b] && leaves[a].overlayKey == leaves[b].overlayKey &&
            haveDifferentParents(collection.tree(), static_cast<FlatTree::Index>(leaves[a].visited),
                                 static_cast<FlatTree::Index>(leaves[b].visited)))
          selection.add(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b));
      });
  if (swept) return std::move(selection).take();
  // The dense count works from the leaves; their frames make room for it.
  std::vector<Rect>().swap(frames);
  return listDensePairs(denseMembers(collection, reportable), room);
}

}  // namespace

void ContentOverlapRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                        std::vector<Finding>& findings) const {
  Collection collection(tree);
  FindingCap cap;
  PairListing listing = listOverlaps(collection, cap.room());
  for (auto [earlier, later] : listing.pairs) {
    const Leaf& a = collection.leaves()[earlier];
    const Leaf& b = collection.leaves()[later];
    auto nodeA = static_cast<FlatTree::Index>(a.visited);
    auto nodeB = static_cast<FlatTree::Index>(b.visited);
    auto [width, height] = overlapSize(a.frame, b.frame);
    std::string message = fillTemplate(content_overlap_texts::kMessage, {{"B", tree.findingName(nodeB)},
                                                                         {"A", tree.findingName(nodeA)},
                                                                         {"W", foundation::numberText(width)},
                                                                         {"H", foundation::numberText(height)}});
    context.appendFinding(findings, id, tree, nodeB, std::move(message),
                          foundation::SharedText::constant(content_overlap_texts::kSuggestion),
                          Finding::Severity::error);
  }
  cap.record(listing.pairs.size(), listing.total);
  cap.close(id, Finding::Severity::error, tree.root(), context, findings);
}

}  // namespace quorbelui
