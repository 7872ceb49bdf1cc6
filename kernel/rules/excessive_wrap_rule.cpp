#include "kernel/rules/excessive_wrap_rule.hpp"

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/node_checks.hpp"
#include "kernel/rules/pre_order.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace texts {
constexpr std::string_view kMessage =
    "'{node}' wraps onto {lines} lines — it needs {needed} pt but was given {given} pt ({ratio}x)";
constexpr std::string_view kSuggestion =
    "widen the frame, shorten the text, or accept the wrap with .lineLimit({lines})";
}  // namespace texts

}  // namespace

std::vector<Finding> ExcessiveWrapRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  using foundation::formatNumber;
  std::vector<Finding> findings;
  forEachInPreOrder(root, [&](const SemanticNode& node) {
    if (!isShown(node) || !node.textMetrics) return;
    const TextMetrics& metrics = *node.textMetrics;
    double width = node.frame.width;
    if (!(metrics.idealLineCount > context.maximumWrappedLines) || !(width > context.truncationTolerance)) return;
    double ratio = metrics.intrinsicWidth / width;
    std::string lines = std::to_string(metrics.idealLineCount);
    std::string message = fillTemplate(texts::kMessage, {{"node", findingName(node)},
                                                         {"lines", lines},
                                                         {"needed", formatNumber(metrics.intrinsicWidth)},
                                                         {"given", formatNumber(width)},
                                                         {"ratio", foundation::formatFixed(ratio, 1)}});
    appendFinding(findings, context.makeFinding(id, node, std::move(message),
                                                fillTemplate(texts::kSuggestion, {{"lines", lines}}),
                                                Finding::Severity::warning));
  });
  return findings;
}

}  // namespace quorbelui
