#include "kernel/rules/reduced_motion_rule.hpp"

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/node_checks.hpp"
#include "kernel/rules/pre_order.hpp"
#include "kernel/tree/attribute_keys.hpp"

namespace quorbelui {
namespace {

namespace texts {
constexpr std::string_view kActiveAnimationPhrase = "keeps active animations running while Reduce Motion is enabled";
constexpr std::string_view kMismatchPhrase = "reports prefers-reduced-motion: reduce mismatch";
constexpr std::string_view kMotionMessage = "'{name}' {phrase}.";
constexpr std::string_view kMotionSuggestion =
    "Honor accessibilityReduceMotion / prefers-reduced-motion: reduce by disabling non-essential transitions and "
    "settling immediately.";
constexpr std::string_view kSettleMessage =
    "'{name}' did not settle to a stable end-state geometry across animation frames.";
constexpr std::string_view kSettleSuggestion =
    "Wait for animated transitions to complete or use LayoutSettle/Quiescence before asserting final layout.";
}  // namespace texts

std::optional<std::string_view> motionPhrase(const SemanticNode& node) {
  if (boolAttribute(node, attribute_keys::motionReducedMotionRequested) != true) return std::nullopt;
  if (boolAttribute(node, attribute_keys::motionHasActiveAnimation) == true) return texts::kActiveAnimationPhrase;
  if (boolAttribute(node, attribute_keys::motionPrefersReducedMotionMatch) == false) return texts::kMismatchPhrase;
  return std::nullopt;
}

}  // namespace

std::vector<Finding> ReducedMotionRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  std::vector<Finding> findings;
  forEachInPreOrder(root, [&](const SemanticNode& node) {
    if (!isShown(node) || node.attributes.empty()) return;
    const std::string& name = findingName(node);
    if (auto phrase = motionPhrase(node))
      appendFinding(findings, context.makeFinding(
                                  id, node, fillTemplate(texts::kMotionMessage, {{"name", name}, {"phrase", *phrase}}),
                                  std::string(texts::kMotionSuggestion), Finding::Severity::error));
    if (boolAttribute(node, attribute_keys::motionSettled) == false)
      appendFinding(findings, context.makeFinding(id, node, fillTemplate(texts::kSettleMessage, {{"name", name}}),
                                                  std::string(texts::kSettleSuggestion), Finding::Severity::warning));
  });
  return findings;
}

}  // namespace quorbelui
