#include "kernel/rules/tap_target_rule.hpp"

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/node_checks.hpp"
#include "kernel/rules/pre_order.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace texts {
constexpr std::string_view kMessage = "'{name}' is {w} x {h} pt, below the {minW} x {minH} pt minimum hit size";
constexpr std::string_view kSuggestion = "grow the control or add .frame(minWidth: {minW}, minHeight: {minH})";
}  // namespace texts

}  // namespace

std::vector<Finding> TapTargetRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  using foundation::formatNumber;
  std::vector<Finding> findings;
  const Size minimum = context.minimumTapTarget;
  std::string minW = formatNumber(minimum.width);
  std::string minH = formatNumber(minimum.height);
  forEachInPreOrder(root, [&](const SemanticNode& node) {
    if (!node.role.isInteractive() || !isShown(node)) return;
    Rect painted = node.paintedFrame();
    if (painted.isEmpty()) return;
    if (!(painted.width < minimum.width || painted.height < minimum.height)) return;
    std::string message = fillTemplate(texts::kMessage, {{"name", findingName(node)},
                                                         {"w", formatNumber(painted.width)},
                                                         {"h", formatNumber(painted.height)},
                                                         {"minW", minW},
                                                         {"minH", minH}});
    std::string suggestion = fillTemplate(texts::kSuggestion, {{"minW", minW}, {"minH", minH}});
    appendFinding(findings,
                  context.makeFinding(id, node, std::move(message), std::move(suggestion), Finding::Severity::error));
  });
  return findings;
}

}  // namespace quorbelui
