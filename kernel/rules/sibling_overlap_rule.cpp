#include "kernel/rules/sibling_overlap_rule.hpp"

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/dense_pairs.hpp"
#include "kernel/rules/finding_cap.hpp"
#include "kernel/rules/node_checks.hpp"
#include "kernel/rules/overlap_pairs.hpp"
#include "kernel/rules/pre_order.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace texts {
constexpr std::string_view kMessage = "'{b}' overlaps sibling '{a}' by {W} x {H} pt";
constexpr std::string_view kSuggestion =
    "give the siblings disjoint frames, or declare the layering with .zIndex() so the overlap reads as intentional";
}  // namespace texts

bool takesPart(const SemanticNode& child) {
  return isShown(child) && !child.frame.isEmpty() && !child.isSystemRendering() && !child.zIndex;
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

void judgeChildren(const SemanticNode& parent, const LintContext& context, FindingCap& cap,
                   std::vector<Finding>& findings) {
  std::vector<const SemanticNode*> members;
  std::vector<Rect> frames;
  std::vector<bool> reportable;
  for (const SemanticNode& child : parent.children) {
    if (!takesPart(child)) continue;
    members.push_back(&child);
    frames.push_back(child.frame);
    reportable.push_back(!LintContext::isSuppressed(SiblingOverlapRule::id, child));
  }
  PairListing listing = listOverlaps(frames, reportable, cap.room());
  for (auto [earlier, later] : listing.pairs) {
    const SemanticNode& a = *members[earlier];
    const SemanticNode& b = *members[later];
    auto [width, height] = overlapSize(a.frame, b.frame);
    std::string message = fillTemplate(texts::kMessage, {{"b", findingName(b)},
                                                         {"a", findingName(a)},
                                                         {"W", foundation::formatNumber(width)},
                                                         {"H", foundation::formatNumber(height)}});
    appendFinding(findings, context.makeFinding(SiblingOverlapRule::id, b, std::move(message),
                                                std::string(texts::kSuggestion), Finding::Severity::error));
  }
  cap.record(listing.pairs.size(), listing.total);
}

}  // namespace

std::vector<Finding> SiblingOverlapRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  std::vector<Finding> findings;
  FindingCap cap;
  forEachInPreOrder(root, [&](const SemanticNode& parent) {
    if (parent.children.size() >= 2 && !isZStack(parent.role)) judgeChildren(parent, context, cap, findings);
  });
  cap.close(id, Finding::Severity::error, root, context, findings);
  return findings;
}

}  // namespace quorbelui
