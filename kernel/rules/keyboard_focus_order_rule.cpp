#include "kernel/rules/keyboard_focus_order_rule.hpp"

#include <cmath>
#include <cstdint>

#include "kernel/lint/message_template.hpp"
#include "kernel/lint/node_checks.hpp"

namespace quorbelui {
namespace {

namespace keyboard_focus_order_texts {

constexpr MessageTemplate kRingMessage{"'{name}' has keyboard focus without a visible focus ring."};
constexpr std::string_view kRingSuggestion =
    "Ensure focused interactive controls render a clear, high-contrast focus indicator.";
constexpr MessageTemplate kUnreachableMessage{"'{name}' is interactive but not keyboard-focusable."};
constexpr std::string_view kUnreachableSuggestion =
    "Use a native focusable control or set tabindex=\"0\" so keyboard users can reach it.";
constexpr MessageTemplate kTabIndexMessage{"'{name}' uses positive tabindex ({n}), overriding natural tab order."};
constexpr std::string_view kTabIndexSuggestion =
    "Use tabindex=\"0\" and structure elements in logical DOM/visual reading order.";
constexpr MessageTemplate kOrderMessage{
    "'{name}' appears out of logical keyboard tab order (order {k} follows {last})."};
constexpr std::string_view kOrderSuggestion =
    "Align keyboard tab order with the visual top-to-bottom, left-to-right reading flow.";
}  // namespace keyboard_focus_order_texts

// Truncation toward zero; numbers that are not finite or beyond the 64-bit
// range cannot be turned into an index and are ignored.
std::optional<std::int64_t> truncatedInteger(std::optional<double> number) {
  if (!number || !std::isfinite(*number)) return std::nullopt;
  double whole = std::trunc(*number);
  if (whole < -0x1p63 || whole >= 0x1p63) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

bool isCandidate(const FlatTree& tree, FlatTree::Index at) {
  bool disabled = tree.boolAttribute(at, AttributeKey::disabled) == true ||
                  tree.boolAttribute(at, AttributeKey::webDisabled) == true;
  return !disabled && (tree.isInteractive(at) || tree.boolAttribute(at, AttributeKey::webIsClickable) == true);
}

bool isUnreachable(const FlatTree& tree, FlatTree::Index at) {
  return tree.boolAttribute(at, AttributeKey::focusFocusable) == false ||
         tree.boolAttribute(at, AttributeKey::webIsFocusable) == false ||
         tree.numberAttribute(at, AttributeKey::focusTabIndex) == -1.0;
}

std::optional<double> tabIndex(const FlatTree& tree, FlatTree::Index at) {
  if (auto index = tree.numberAttribute(at, AttributeKey::focusTabIndex)) return index;
  return tree.numberAttribute(at, AttributeKey::webTabIndex);
}

class Walk {
 public:
  Walk(const FlatTree& tree, const LintContext& context, std::vector<Finding>& findings)
      : tree_(tree), context_(context), findings_(findings) {}

  void judge(FlatTree::Index at) {
    NodeView node = tree_.node(at);
    std::string_view name = findingName(node);
    bool focused = tree_.boolAttribute(at, AttributeKey::focused) == true ||
                   tree_.boolAttribute(at, AttributeKey::focusFocused) == true;
    if (focused && tree_.boolAttribute(at, AttributeKey::focusRingVisible) == false)
      report(node, fillTemplate(keyboard_focus_order_texts::kRingMessage, {{"name", name}}),
             keyboard_focus_order_texts::kRingSuggestion, Finding::Severity::error);
    if (isCandidate(tree_, at) && isUnreachable(tree_, at))
      report(node, fillTemplate(keyboard_focus_order_texts::kUnreachableMessage, {{"name", name}}),
             keyboard_focus_order_texts::kUnreachableSuggestion, Finding::Severity::warning);
    if (auto index = tabIndex(tree_, at); index && *index > 0) {
      if (auto n = truncatedInteger(index))
        report(node,
               fillTemplate(keyboard_focus_order_texts::kTabIndexMessage, {{"name", name}, {"n", std::to_string(*n)}}),
               keyboard_focus_order_texts::kTabIndexSuggestion, Finding::Severity::warning);
    }
    if (auto order = truncatedInteger(tree_.numberAttribute(at, AttributeKey::focusOrder))) {
      if (lastOrder_ && *order < *lastOrder_)
        report(node,
               fillTemplate(keyboard_focus_order_texts::kOrderMessage,
                            {{"name", name}, {"k", std::to_string(*order)}, {"last", std::to_string(*lastOrder_)}}),
               keyboard_focus_order_texts::kOrderSuggestion, Finding::Severity::warning);
      lastOrder_ = order;
    }
  }

 private:
  // `suggestion` is one of the rule's constant texts, shared by its findings.
  void report(NodeView node, std::string message, std::string_view suggestion, Finding::Severity severity) {
    context_.appendFinding(findings_, KeyboardFocusOrderRule::id, node, std::move(message),
                           foundation::SharedText::constant(suggestion), severity);
  }

  const FlatTree& tree_;
  const LintContext& context_;
  std::vector<Finding>& findings_;
  std::optional<std::int64_t> lastOrder_;
};

}  // namespace

void KeyboardFocusOrderRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                            std::vector<Finding>& findings) const {
  Walk walk(tree, context, findings);
  for (FlatTree::Index at = 0; at < tree.size(); ++at)
    if (tree.hasAttributes(at) && tree.isShown(at)) walk.judge(at);
}

}  // namespace quorbelui
