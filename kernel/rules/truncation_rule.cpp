#include "kernel/rules/truncation_rule.hpp"

#include "kernel/lint/message_template.hpp"
#include "kernel/lint/node_checks.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace truncation_texts {
constexpr MessageTemplate kLinesMessage{"'{name}' rendered {rendered} of {ideal} lines"};
constexpr MessageTemplate kLinesSuggestion{"allow {ideal} lines (.lineLimit({ideal})) or increase the frame height"};
constexpr MessageTemplate kTruncationWidthMessage{"'{name}' needs {iw} pt of width on one line but was given {w} pt"};
constexpr MessageTemplate kWidthSuggestion{"increase frame width to >= intrinsicWidth {iw} pt, or allow wrapping"};
}  // namespace truncation_texts

void judgeText(const FlatTree& tree, FlatTree::Index at, const TextMetrics& metrics, const LintContext& context,
               std::vector<Finding>& findings) {
  std::string_view name = tree.findingName(at);
  if (metrics.renderedLineCount < metrics.idealLineCount) {
    std::string rendered = std::to_string(metrics.renderedLineCount);
    std::string ideal = std::to_string(metrics.idealLineCount);
    context.appendFinding(
        findings, TruncationRule::id, tree, at,
        fillTemplate(truncation_texts::kLinesMessage, {{"name", name}, {"rendered", rendered}, {"ideal", ideal}}),
        fillTemplate(truncation_texts::kLinesSuggestion, {{"ideal", ideal}}), Finding::Severity::error);
    return;
  }
  const double width = tree.frame(at).width;
  if (metrics.idealLineCount == 1 && metrics.intrinsicWidth > width + context.truncationTolerance) {
    foundation::NumberText iw = foundation::numberText(metrics.intrinsicWidth);
    foundation::NumberText w = foundation::numberText(width);
    context.appendFinding(
        findings, TruncationRule::id, tree, at,
        fillTemplate(truncation_texts::kTruncationWidthMessage, {{"name", name}, {"iw", iw}, {"w", w}}),
        fillTemplate(truncation_texts::kWidthSuggestion, {{"iw", iw}}), Finding::Severity::error);
  }
}

}  // namespace

void TruncationRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                    std::vector<Finding>& findings) const {
  for (FlatTree::Index at = 0; at < tree.size(); ++at) {
    const TextMetrics* metrics = tree.textMetrics(at);
    if (metrics && tree.isShown(at)) judgeText(tree, at, *metrics, context, findings);
  }
}

}  // namespace quorbelui
