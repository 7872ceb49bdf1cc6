#include "kernel/rules/low_contrast_rule.hpp"

#include "kernel/lint/message_template.hpp"
#include "kernel/lint/node_checks.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace low_contrast_texts {
constexpr std::string_view kUnknownColour = "?";
constexpr MessageTemplate kMessage{
    "'{name}' text contrast is {ratio}:1 ({fg} on {bg}), below the 4.5:1 WCAG AA minimum"};
constexpr std::string_view kSuggestion = "darken the text or lighten its background until the ratio reaches 4.5:1";
}  // namespace low_contrast_texts

std::string_view colour(const FlatTree& tree, FlatTree::Index at, AttributeKey key) {
  const AttributeValue* value = tree.attribute(at, key);
  const std::string* text = value ? value->stringIf() : nullptr;
  return text ? std::string_view(*text) : low_contrast_texts::kUnknownColour;
}

}  // namespace

void LowContrastRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                     std::vector<Finding>& findings) const {
  for (FlatTree::Index at = 0; at < tree.size(); ++at) {
    if (!tree.hasAttributes(at) || !tree.isShown(at) || !tree.hasText(at)) continue;
    std::optional<double> ratio = tree.numberAttribute(at, AttributeKey::colorContrast);
    if (!ratio || !(*ratio < minimumRatio)) continue;
    NodeView node = tree.node(at);
    std::string message =
        fillTemplate(low_contrast_texts::kMessage, {{"name", findingName(node)},
                                                    {"ratio", foundation::formatFixed(*ratio, 2)},
                                                    {"fg", colour(tree, at, AttributeKey::colorForeground)},
                                                    {"bg", colour(tree, at, AttributeKey::colorBackground)}});
    context.appendFinding(findings, id, node, std::move(message),
                          foundation::SharedText::constant(low_contrast_texts::kSuggestion),
                          Finding::Severity::warning);
  }
}

}  // namespace quorbelui
