#include "kernel/rules/tap_target_rule.hpp"

#include "kernel/lint/message_template.hpp"
#include "kernel/lint/node_checks.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace tap_target_texts {
constexpr MessageTemplate kMessage{"'{name}' is {w} x {h} pt, below the {minW} x {minH} pt minimum hit size"};
constexpr MessageTemplate kSuggestion{"grow the control or add .frame(minWidth: {minW}, minHeight: {minH})"};
}  // namespace tap_target_texts

}  // namespace

void TapTargetRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                   std::vector<Finding>& findings) const {
  using foundation::formatNumber;
  const Size minimum = context.minimumTapTarget;
  std::string minW = formatNumber(minimum.width);
  std::string minH = formatNumber(minimum.height);
  // The same for every finding, so built once and shared.
  const foundation::SharedText suggestion =
      fillTemplate(tap_target_texts::kSuggestion, {{"minW", minW}, {"minH", minH}});
  for (FlatTree::Index at = 0; at < tree.size(); ++at) {
    if (!tree.isInteractive(at) || !tree.isShown(at)) continue;
    const Rect& painted = tree.paintedFrame(at);
    if (!tree.hasPaintedArea(at)) continue;
    const Size hit = hitSize_ ? hitSize_(tree, at) : Size{painted.width, painted.height};
    if (!(hit.width < minimum.width || hit.height < minimum.height)) continue;
    if (setInText_ && setInText_(tree, at)) continue;
    NodeView node = tree.node(at);
    std::string message = fillTemplate(tap_target_texts::kMessage, {{"name", findingName(node)},
                                                                    {"w", foundation::numberText(hit.width)},
                                                                    {"h", foundation::numberText(hit.height)},
                                                                    {"minW", minW},
                                                                    {"minH", minH}});
    context.appendFinding(findings, id, node, std::move(message), suggestion, Finding::Severity::error);
  }
}

}  // namespace quorbelui
