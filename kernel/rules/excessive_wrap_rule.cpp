#include "kernel/rules/excessive_wrap_rule.hpp"

#include "kernel/lint/message_template.hpp"
#include "kernel/lint/node_checks.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace excessive_wrap_texts {
constexpr MessageTemplate kMessage{
    "'{node}' wraps onto {lines} lines — it needs {needed} pt but was given {given} pt ({ratio}x)"};
constexpr MessageTemplate kSuggestion{"widen the frame, shorten the text, or accept the wrap with .lineLimit({lines})"};
}  // namespace excessive_wrap_texts

}  // namespace

void ExcessiveWrapRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                       std::vector<Finding>& findings) const {
  using foundation::formatNumber;
  for (FlatTree::Index at = 0; at < tree.size(); ++at) {
    if (!tree.textMetrics(at) || !tree.isShown(at)) continue;
    const TextMetrics& metrics = *tree.textMetrics(at);
    double width = tree.frame(at).width;
    if (!(metrics.idealLineCount > context.maximumWrappedLines) || !(width > context.truncationTolerance)) continue;
    NodeView node = tree.node(at);
    double ratio = metrics.intrinsicWidth / width;
    std::string lines = std::to_string(metrics.idealLineCount);
    std::string message =
        fillTemplate(excessive_wrap_texts::kMessage, {{"node", findingName(node)},
                                                      {"lines", lines},
                                                      {"needed", formatNumber(metrics.intrinsicWidth)},
                                                      {"given", formatNumber(width)},
                                                      {"ratio", foundation::formatFixed(ratio, 1)}});
    context.appendFinding(findings, id, node, std::move(message),
                          fillTemplate(excessive_wrap_texts::kSuggestion, {{"lines", lines}}),
                          Finding::Severity::warning);
  }
}

}  // namespace quorbelui
