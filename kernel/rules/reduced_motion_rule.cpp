#include "kernel/rules/reduced_motion_rule.hpp"

#include "kernel/lint/message_template.hpp"
#include "kernel/lint/node_checks.hpp"

namespace quorbelui {
namespace {

namespace reduced_motion_texts {
constexpr std::string_view kActiveAnimationPhrase = "keeps active animations running while Reduce Motion is enabled";
constexpr std::string_view kMismatchPhrase = "reports prefers-reduced-motion: reduce mismatch";
constexpr MessageTemplate kMotionMessage{"'{name}' {phrase}."};
constexpr std::string_view kMotionSuggestion =
    "Honor accessibilityReduceMotion / prefers-reduced-motion: reduce by disabling non-essential transitions and "
    "settling immediately.";
constexpr MessageTemplate kSettleMessage{
    "'{name}' did not settle to a stable end-state geometry across animation frames."};
constexpr std::string_view kSettleSuggestion =
    "Wait for animated transitions to complete or use LayoutSettle/Quiescence before asserting final layout.";
}  // namespace reduced_motion_texts

std::optional<std::string_view> motionPhrase(const FlatTree& tree, FlatTree::Index at) {
  if (tree.boolAttribute(at, AttributeKey::motionReducedMotionRequested) != true) return std::nullopt;
  if (tree.boolAttribute(at, AttributeKey::motionHasActiveAnimation) == true)
    return reduced_motion_texts::kActiveAnimationPhrase;
  if (tree.boolAttribute(at, AttributeKey::motionPrefersReducedMotionMatch) == false)
    return reduced_motion_texts::kMismatchPhrase;
  return std::nullopt;
}

}  // namespace

void ReducedMotionRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                       std::vector<Finding>& findings) const {
  for (FlatTree::Index at = 0; at < tree.size(); ++at) {
    if (!tree.hasAttributes(at) || !tree.isShown(at)) continue;
    NodeView node = tree.node(at);
    std::string_view name = findingName(node);
    if (auto phrase = motionPhrase(tree, at))
      appendFinding(
          findings,
          context.makeFinding(
              id, node, fillTemplate(reduced_motion_texts::kMotionMessage, {{"name", name}, {"phrase", *phrase}}),
              foundation::SharedText::constant(reduced_motion_texts::kMotionSuggestion), Finding::Severity::error));
    if (tree.boolAttribute(at, AttributeKey::motionSettled) == false)
      appendFinding(findings,
                    context.makeFinding(id, node, fillTemplate(reduced_motion_texts::kSettleMessage, {{"name", name}}),
                                        foundation::SharedText::constant(reduced_motion_texts::kSettleSuggestion),
                                        Finding::Severity::warning));
  }
}

}  // namespace quorbelui
