#include "kernel/rules/clipped_content_rule.hpp"

#include <array>

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/node_checks.hpp"
#include "kernel/rules/pre_order.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace texts {
constexpr std::array<std::string_view, 4> kEdgeNames = {"leading", "top", "trailing", "bottom"};
constexpr std::string_view kMessage = "'{node}' extends {amount} pt past the {edge} edge of '{clip}'";
constexpr std::string_view kSuggestion =
    "give '{clip}' room for its content, or constrain '{node}' with .frame(maxWidth:) or .lineLimit() so it fits "
    "inside";
}  // namespace texts

constexpr double kTolerance = ClippedContentRule::tolerance;

bool sticksOut(const Rect& n, const Rect& a) {
  return n.x < a.x - kTolerance || n.y < a.y - kTolerance || n.maxX() > a.maxX() + kTolerance ||
         n.maxY() > a.maxY() + kTolerance;
}

// Chains of clipping nodes, stored as links that point outward to the chain
// they extend, so sibling subtrees share their common outer part.
constexpr std::size_t kNoLink = static_cast<std::size_t>(-1);

struct ChainLink {
  const SemanticNode* node;
  std::size_t outer;
};

class Chains {
 public:
  std::size_t extend(const SemanticNode& node, std::size_t chain) {
    links_.push_back({&node, chain});
    return links_.size() - 1;
  }

  // The outermost node of the chain that the frame sticks out of.
  const SemanticNode* clippingNode(const Rect& frame, std::size_t chain) const {
    const SemanticNode* found = nullptr;
    for (std::size_t at = chain; at != kNoLink; at = links_[at].outer)
      if (sticksOut(frame, links_[at].node->frame)) found = links_[at].node;
    return found;
  }

 private:
  std::vector<ChainLink> links_;
};

std::optional<Finding> judge(const SemanticNode& node, const SemanticNode& clip, const LintContext& context) {
  const Rect& n = node.frame;
  const Rect& a = clip.frame;
  std::array<double, 4> amounts = {a.x - n.x, a.y - n.y, n.maxX() - a.maxX(), n.maxY() - a.maxY()};
  std::size_t worst = 0;
  for (std::size_t edge = 1; edge < amounts.size(); ++edge)
    if (amounts[edge] > amounts[worst]) worst = edge;
  const std::string& nodeName = findingName(node);
  const std::string& clipName = findingName(clip);
  std::string message = fillTemplate(texts::kMessage, {{"node", nodeName},
                                                       {"amount", foundation::formatNumber(amounts[worst])},
                                                       {"edge", texts::kEdgeNames[worst]},
                                                       {"clip", clipName}});
  return context.makeFinding(ClippedContentRule::id, node, std::move(message),
                             fillTemplate(texts::kSuggestion, {{"clip", clipName}, {"node", nodeName}}),
                             Finding::Severity::error);
}

std::size_t chainForChildren(const SemanticNode& node, std::size_t chain, Chains& chains) {
  if (node.isScrollContainer()) return kNoLink;
  bool measurable = isMeasurable(node);
  if (node.isOverlaySurface()) return measurable ? chains.extend(node, kNoLink) : kNoLink;
  return measurable ? chains.extend(node, chain) : chain;
}

}  // namespace

std::vector<Finding> ClippedContentRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  struct Visit {
    const SemanticNode* node;
    std::size_t chain;
  };
  std::vector<Finding> findings;
  Chains chains;
  std::vector<Visit> pending;
  for (auto child = root.children.rbegin(); child != root.children.rend(); ++child)
    pending.push_back({&*child, kNoLink});
  while (!pending.empty()) {
    auto [node, chain] = pending.back();
    pending.pop_back();
    if (!node->isOverlaySurface() && isMeasurable(*node)) {
      if (const SemanticNode* clip = chains.clippingNode(node->frame, chain))
        appendFinding(findings, judge(*node, *clip, context));
    }
    std::size_t inner = chainForChildren(*node, chain, chains);
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
      prefetchNode(*child);
      pending.push_back({&*child, inner});
    }
  }
  return findings;
}

}  // namespace quorbelui
