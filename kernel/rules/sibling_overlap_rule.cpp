#include "kernel/rules/sibling_overlap_rule.hpp"

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/node_checks.hpp"
#include "kernel/rules/pre_order.hpp"
#include "kernel/rules/overlap_pairs.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace texts {
constexpr std::string_view message = "'{b}' overlaps sibling '{a}' by {W} x {H} pt";
constexpr std::string_view suggestion =
    "give the siblings disjoint frames, or declare the layering with .zIndex() so the overlap reads as intentional";
}  // namespace texts

bool takesPart(const SemanticNode& child) {
  return isShown(child) && !child.frame.isEmpty() && !child.isSystemRendering() && !child.zIndex;
}

void judgeChildren(const SemanticNode& parent, const LintContext& context, std::vector<Finding>& findings) {
  std::vector<const SemanticNode*> members;
  std::vector<Rect> frames;
  for (const SemanticNode& child : parent.children) {
    if (!takesPart(child)) continue;
    members.push_back(&child);
    frames.push_back(child.frame);
  }
  for (const OverlapPair& pair : overlappingPairs(frames, SiblingOverlapRule::tolerance)) {
    const SemanticNode& a = *members[pair.earlier];
    const SemanticNode& b = *members[pair.later];
    std::string message = fillTemplate(texts::message, {{"b", findingName(b)},
                                                        {"a", findingName(a)},
                                                        {"W", foundation::formatNumber(pair.width)},
                                                        {"H", foundation::formatNumber(pair.height)}});
    appendFinding(findings, context.makeFinding(SiblingOverlapRule::id, b, std::move(message),
                                                std::string(texts::suggestion), Finding::Severity::error));
  }
}

}  // namespace

std::vector<Finding> SiblingOverlapRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  std::vector<Finding> findings;
  forEachInPreOrder(root, [&](const SemanticNode& parent) {
    if (parent.children.size() >= 2 && !isZStack(parent.role)) judgeChildren(parent, context, findings);
  });
  return findings;
}

}  // namespace quorbelui
