#include "kernel/rules/zero_size_rule.hpp"

#include "kernel/lint/message_template.hpp"
#include "kernel/lint/node_checks.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace zero_size_texts {
constexpr MessageTemplate kMessage{"'{name}' is visible but its frame is {w} x {h} pt"};
constexpr std::string_view kSuggestion =
    "give it a non-zero frame, hide it while it has no size, or report it as Role.spacer if it is layout-only";
}  // namespace zero_size_texts

Finding::Severity defaultSeverity(const Role& role) {
  switch (role.kind()) {
    case Role::Kind::text:
    case Role::Kind::button:
    case Role::Kind::toggle:
    case Role::Kind::slider:
    case Role::Kind::textField:
    case Role::Kind::menu: return Finding::Severity::error;
    default: return Finding::Severity::warning;
  }
}

}  // namespace

void ZeroSizeRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                  std::vector<Finding>& findings) const {
  for (FlatTree::Index at = 0; at < tree.size(); ++at) {
    if (!tree.isShown(at)) continue;
    if (tree.hasPaintedArea(at)) continue;
    const Rect& painted = tree.paintedFrame(at);
    NodeView node = tree.node(at);
    if (isSpacer(node) || node.role.identifier().starts_with(probeRolePrefix)) continue;
    // The message shows the painted frame, the one judged empty, so it never contradicts the finding.
    std::string message = fillTemplate(zero_size_texts::kMessage, {{"name", findingName(node)},
                                                                   {"w", foundation::formatNumber(painted.width)},
                                                                   {"h", foundation::formatNumber(painted.height)}});
    context.appendFinding(findings, id, node, std::move(message),
                          foundation::SharedText::constant(zero_size_texts::kSuggestion), defaultSeverity(node.role));
  }
}

}  // namespace quorbelui
