#include "kernel/rules/low_contrast_rule.hpp"

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/node_checks.hpp"
#include "kernel/rules/pre_order.hpp"
#include "kernel/tree/attribute_keys.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace texts {
constexpr std::string_view kUnknownColour = "?";
constexpr std::string_view kMessage =
    "'{name}' text contrast is {ratio}:1 ({fg} on {bg}), below the 4.5:1 WCAG AA minimum";
constexpr std::string_view kSuggestion = "darken the text or lighten its background until the ratio reaches 4.5:1";
}  // namespace texts

std::string_view colour(const SemanticNode& node, std::string_view key) {
  const AttributeValue* value = node.attribute(key);
  const std::string* text = value ? value->stringIf() : nullptr;
  return text ? std::string_view(*text) : texts::kUnknownColour;
}

}  // namespace

std::vector<Finding> LowContrastRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  std::vector<Finding> findings;
  forEachInPreOrder(root, [&](const SemanticNode& node) {
    if (!isShown(node) || !node.text || node.text->empty()) return;
    std::optional<double> ratio = numberAttribute(node, attribute_keys::colorContrast);
    if (!ratio || !(*ratio < minimumRatio)) return;
    std::string message = fillTemplate(texts::kMessage, {{"name", findingName(node)},
                                                         {"ratio", foundation::formatFixed(*ratio, 2)},
                                                         {"fg", colour(node, attribute_keys::colorForeground)},
                                                         {"bg", colour(node, attribute_keys::colorBackground)}});
    appendFinding(findings, context.makeFinding(id, node, std::move(message), std::string(texts::kSuggestion),
                                                Finding::Severity::warning));
  });
  return findings;
}

}  // namespace quorbelui
