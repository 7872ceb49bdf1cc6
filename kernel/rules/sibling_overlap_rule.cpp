#include "kernel/rules/sibling_overlap_rule.hpp"

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/dense_pairs.hpp"
#include "kernel/rules/finding_cap.hpp"
#include "kernel/lint/node_checks.hpp"
#include "kernel/rules/overlap_pairs.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace sibling_overlap_texts {
constexpr MessageTemplate kMessage{"'{b}' overlaps sibling '{a}' by {W} x {H} pt"};
constexpr std::string_view kSuggestion =
    "give the siblings disjoint frames, or declare the layering with .zIndex() so the overlap reads as intentional";
}  // namespace sibling_overlap_texts

bool takesPart(const FlatTree& tree, FlatTree::Index child) {
  return tree.isShown(child) && tree.hasArea(child) && !tree.isSystemRendering(child) && !tree.hasZIndex(child);
}

// The first overlaps in pair order that still fit under the cap, and how many there are.
PairListing listOverlaps(const std::vector<Rect>& frames, const std::vector<bool>& reportable, std::size_t room) {
  PairSelection selection(room);
  bool swept = forEachOverlappingPair(frames, SiblingOverlapRule::tolerance, sweepWorkLimit(frames.size()),
                                      [&](std::size_t a, std::size_t b, double, double) {
                                        if (reportable[b])
                                          selection.add(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b));
                                      });
  if (swept) return std::move(selection).take();
  return listDensePairs(unrelatedMembers(frames, SiblingOverlapRule::tolerance, reportable), room);
}

// Working space of one parent, kept across parents to spare allocations.
struct OverlapSiblings {
  std::vector<FlatTree::Index> members;
  std::vector<Rect> frames;
  std::vector<bool> reportable;
};

void judgeChildren(const FlatTree& tree, FlatTree::Index parent, const LintContext& context, FindingCap& cap,
                   OverlapSiblings& siblings, std::vector<Finding>& findings) {
  // References, not a structured binding: the lambda below captures them.
  auto& members = siblings.members;
  auto& frames = siblings.frames;
  auto& reportable = siblings.reportable;
  members.clear();
  frames.clear();
  reportable.clear();
  tree.forEachChild(parent, [&](FlatTree::Index child) {
    if (!takesPart(tree, child)) return;
    members.push_back(child);
    frames.push_back(tree.frame(child));
    reportable.push_back(
        !LintContext::isSuppressedBy(SiblingOverlapRule::id, tree.attribute(child, AttributeKey::quorbelSuppress)));
  });
  if (frames.size() < 2) return;
  PairListing listing = listOverlaps(frames, reportable, cap.room());
  for (auto [earlier, later] : listing.pairs) {
    FlatTree::Index a = members[earlier];
    FlatTree::Index b = members[later];
    auto [width, height] = overlapSize(tree.frame(a), tree.frame(b));
    std::string message = fillTemplate(sibling_overlap_texts::kMessage, {{"b", tree.findingName(b)},
                                                                         {"a", tree.findingName(a)},
                                                                         {"W", foundation::numberText(width)},
                                                                         {"H", foundation::numberText(height)}});
    context.appendFinding(findings, SiblingOverlapRule::id, tree, b, std::move(message),
                          foundation::SharedText::constant(sibling_overlap_texts::kSuggestion),
                          Finding::Severity::error);
  }
  cap.record(listing.pairs.size(), listing.total);
}

}  // namespace

void SiblingOverlapRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                        std::vector<Finding>& findings) const {
  FindingCap cap;
  OverlapSiblings siblings;
  for (FlatTree::Index parent = 0; parent < tree.size(); ++parent)
    if (tree.childCount(parent) >= 2 && !tree.isZStack(parent))
      judgeChildren(tree, parent, context, cap, siblings, findings);
  cap.close(id, Finding::Severity::error, tree.root(), context, findings);
}

}  // namespace quorbelui
