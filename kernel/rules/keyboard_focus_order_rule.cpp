#include "kernel/rules/keyboard_focus_order_rule.hpp"

#include <cmath>
#include <cstdint>

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/node_checks.hpp"
#include "kernel/rules/pre_order.hpp"
#include "kernel/tree/attribute_keys.hpp"

namespace quorbelui {
namespace {

namespace texts {

constexpr std::string_view kRingMessage = "'{name}' has keyboard focus without a visible focus ring.";
constexpr std::string_view kRingSuggestion =
    "Ensure focused interactive controls render a clear, high-contrast focus indicator.";
constexpr std::string_view kUnreachableMessage = "'{name}' is interactive but not keyboard-focusable.";
constexpr std::string_view kUnreachableSuggestion =
    "Use a native focusable control or set tabindex=\"0\" so keyboard users can reach it.";
constexpr std::string_view kTabIndexMessage = "'{name}' uses positive tabindex ({n}), overriding natural tab order.";
constexpr std::string_view kTabIndexSuggestion =
    "Use tabindex=\"0\" and structure elements in logical DOM/visual reading order.";
constexpr std::string_view kOrderMessage =
    "'{name}' appears out of logical keyboard tab order (order {k} follows {last}).";
constexpr std::string_view kOrderSuggestion =
    "Align keyboard tab order with the visual top-to-bottom, left-to-right reading flow.";
}  // namespace texts

// Truncation toward zero; numbers that are not finite or beyond the 64-bit
// range cannot be turned into an index and are ignored.
std::optional<std::int64_t> truncatedInteger(std::optional<double> number) {
  if (!number || !std::isfinite(*number)) return std::nullopt;
  double whole = std::trunc(*number);
  if (whole < -0x1p63 || whole >= 0x1p63) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

bool isCandidate(const SemanticNode& node) {
  bool disabled =
      boolAttribute(node, attribute_keys::disabled) == true || boolAttribute(node, attribute_keys::webDisabled) == true;
  return !disabled && (node.role.isInteractive() || boolAttribute(node, attribute_keys::webIsClickable) == true);
}

bool isUnreachable(const SemanticNode& node) {
  return boolAttribute(node, attribute_keys::focusFocusable) == false ||
         boolAttribute(node, attribute_keys::webIsFocusable) == false ||
         numberAttribute(node, attribute_keys::focusTabIndex) == -1.0;
}

std::optional<double> tabIndex(const SemanticNode& node) {
  if (auto index = numberAttribute(node, attribute_keys::focusTabIndex)) return index;
  return numberAttribute(node, attribute_keys::webTabIndex);
}

class Walk {
 public:
  explicit Walk(const LintContext& context) : context_(context) {}

  void judge(const SemanticNode& node) {
    const std::string& name = findingName(node);
    bool focused = boolAttribute(node, attribute_keys::focused) == true ||
                   boolAttribute(node, attribute_keys::focusFocused) == true;
    if (focused && boolAttribute(node, attribute_keys::focusRingVisible) == false)
      report(node, fillTemplate(texts::kRingMessage, {{"name", name}}), texts::kRingSuggestion,
             Finding::Severity::error);
    if (isCandidate(node) && isUnreachable(node))
      report(node, fillTemplate(texts::kUnreachableMessage, {{"name", name}}), texts::kUnreachableSuggestion,
             Finding::Severity::warning);
    if (auto index = tabIndex(node); index && *index > 0) {
      if (auto n = truncatedInteger(index))
        report(node, fillTemplate(texts::kTabIndexMessage, {{"name", name}, {"n", std::to_string(*n)}}),
               texts::kTabIndexSuggestion, Finding::Severity::warning);
    }
    if (auto order = truncatedInteger(numberAttribute(node, attribute_keys::focusOrder))) {
      if (lastOrder_ && *order < *lastOrder_)
        report(node,
               fillTemplate(texts::kOrderMessage,
                            {{"name", name}, {"k", std::to_string(*order)}, {"last", std::to_string(*lastOrder_)}}),
               texts::kOrderSuggestion, Finding::Severity::warning);
      lastOrder_ = order;
    }
  }

  std::vector<Finding> findings() && { return std::move(findings_); }

 private:
  void report(const SemanticNode& node, std::string message, std::string_view suggestion, Finding::Severity severity) {
    appendFinding(findings_, context_.makeFinding(KeyboardFocusOrderRule::id, node, std::move(message),
                                                  std::string(suggestion), severity));
  }

  const LintContext& context_;
  std::optional<std::int64_t> lastOrder_;
  std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> KeyboardFocusOrderRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  Walk walk(context);
  forEachInPreOrder(root, [&](const SemanticNode& node) {
    if (isShown(node) && !node.attributes.empty()) walk.judge(node);
  });
  return std::move(walk).findings();
}

}  // namespace quorbelui
