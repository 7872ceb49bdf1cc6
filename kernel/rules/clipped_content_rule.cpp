#include "kernel/rules/clipped_content_rule.hpp"

#include <array>

#include "kernel/lint/message_template.hpp"
#include "kernel/lint/node_checks.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace clipped_content_texts {
constexpr std::array<std::string_view, 4> kEdgeNames = {"leading", "top", "trailing", "bottom"};
constexpr MessageTemplate kMessage{"'{node}' extends {amount} pt past the {edge} edge of '{clip}'"};
constexpr MessageTemplate kSuggestion{
    "give '{clip}' room for its content, or constrain '{node}' with .frame(maxWidth:) or .lineLimit() so it fits "
    "inside"};
}  // namespace clipped_content_texts

constexpr double kTolerance = ClippedContentRule::tolerance;

// The bounds a frame may reach within a clipping node's frame: its edges
// widened by the tolerance, computed once for the node rather than once for
// each frame compared with it.
struct ClipBounds {
  double minX, minY, maxX, maxY;

  explicit ClipBounds(const Rect& a)
      : minX(a.x - kTolerance), minY(a.y - kTolerance), maxX(a.maxX() + kTolerance), maxY(a.maxY() + kTolerance) {}
};

// A frame's edges, its far ones computed once for all the bounds it is compared with.
struct FrameEdges {
  double minX, minY, maxX, maxY;

  explicit FrameEdges(const Rect& n) : minX(n.x), minY(n.y), maxX(n.maxX()), maxY(n.maxY()) {}
};

bool sticksOut(const FrameEdges& n, const ClipBounds& a) {
  return n.minX < a.minX || n.minY < a.minY || n.maxX > a.maxX || n.maxY > a.maxY;
}

// Chains of clipping nodes, stored as links that point outward to the chain
// they extend, so sibling subtrees share their common outer part.
constexpr std::size_t kNoLink = static_cast<std::size_t>(-1);

struct ChainLink {
  FlatTree::Index node;
  ClipBounds bounds;
  std::size_t outer;
};

class Chains {
 public:
  std::size_t extend(const FlatTree& tree, FlatTree::Index node, std::size_t chain) {
    links_.push_back({node, ClipBounds(tree.frame(node)), chain});
    return links_.size() - 1;
  }

  // The outermost node of the chain that the frame sticks out of, or `none`.
  FlatTree::Index clippingNode(const Rect& frame, std::size_t chain) const {
    FlatTree::Index found = FlatTree::none;
    FrameEdges edges(frame);
    for (std::size_t at = chain; at != kNoLink; at = links_[at].outer)
      if (sticksOut(edges, links_[at].bounds)) found = links_[at].node;
    return found;
  }

 private:
  std::vector<ChainLink> links_;
};

void judgeNode(const FlatTree& tree, FlatTree::Index at, FlatTree::Index clip, const LintContext& context,
               std::vector<Finding>& findings) {
  const Rect& n = tree.frame(at);
  const Rect& a = tree.frame(clip);
  std::array<double, 4> amounts = {a.x - n.x, a.y - n.y, n.maxX() - a.maxX(), n.maxY() - a.maxY()};
  std::size_t worst = 0;
  for (std::size_t edge = 1; edge < amounts.size(); ++edge)
    if (amounts[edge] > amounts[worst]) worst = edge;
  std::string_view nodeName = tree.findingName(at);
  std::string_view clipName = tree.findingName(clip);
  std::string message =
      fillTemplate(clipped_content_texts::kMessage, {{"node", nodeName},
                                                     {"amount", foundation::numberText(amounts[worst])},
                                                     {"edge", clipped_content_texts::kEdgeNames[worst]},
                                                     {"clip", clipName}});
  context.appendFinding(findings, ClippedContentRule::id, tree, at, std::move(message),
                        fillTemplate(clipped_content_texts::kSuggestion, {{"clip", clipName}, {"node", nodeName}}),
                        Finding::Severity::error);
}

std::size_t chainForChildren(const FlatTree& tree, FlatTree::Index node, std::size_t chain, Chains& chains) {
  if (tree.isScrollContainer(node)) return kNoLink;
  bool measurable = tree.isMeasurable(node);
  if (tree.isOverlaySurface(node)) return measurable ? chains.extend(tree, node, kNoLink) : kNoLink;
  return measurable ? chains.extend(tree, node, chain) : chain;
}

}  // namespace

void ClippedContentRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                        std::vector<Finding>& findings) const {
  Chains chains;
  // The chain each node's children are judged against; the root clips nothing.
  std::vector<std::size_t> inner(tree.size(), kNoLink);
  for (FlatTree::Index at = 1; at < tree.size(); ++at) {
    std::size_t chain = inner[tree.parent(at)];
    if (!tree.isOverlaySurface(at) && tree.isMeasurable(at)) {
      FlatTree::Index clip = chains.clippingNode(tree.frame(at), chain);
      if (clip != FlatTree::none) judgeNode(tree, at, clip, context, findings);
    }
    inner[at] = chainForChildren(tree, at, chain, chains);
  }
}

}  // namespace quorbelui
