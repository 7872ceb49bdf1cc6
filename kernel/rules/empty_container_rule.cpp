#include "kernel/rules/empty_container_rule.hpp"

#include <array>

#include "kernel/lint/message_template.hpp"
#include "kernel/lint/node_checks.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace empty_container_texts {
constexpr std::array<std::string_view, 3> kContainerRoles = {"container", "list", "listRow"};
constexpr MessageTemplate kMessage{"'{node}' reserves {W} x {H} pt but renders nothing"};
constexpr std::string_view kSuggestion =
    "render a placeholder or empty state for this container, or collapse it when it has no content";
}  // namespace empty_container_texts

bool isContainerRole(const FlatTree& tree, FlatTree::Index at) {
  switch (tree.roleKind(at)) {
    case Role::Kind::container:
    case Role::Kind::list:
    case Role::Kind::listRow: return true;
    case Role::Kind::custom: break;
    default: return false;
  }
  std::string_view identifier = tree.node(at).role.identifier();
  for (std::string_view container : empty_container_texts::kContainerRoles)
    if (identifier == container) return true;
  return false;
}

// Visible and sized: a child through which content may render.
bool mayRender(const FlatTree& tree, FlatTree::Index child) { return tree.isShownWithArea(child); }

bool putsSomethingOnScreen(const FlatTree& tree, FlatTree::Index child) {
  return mayRender(tree, child) && !isContainerRole(tree, child);
}

// For each node, whether some descendant, reached through visible sized
// containers only, is visible, sized content; children come after their
// parent, so one pass from the end settles every node.
std::vector<bool> rendersSomething(const FlatTree& tree) {
  std::vector<bool> renders(tree.size(), false);
  for (FlatTree::Index at = static_cast<FlatTree::Index>(tree.size()); at-- > 1;)
    if (putsSomethingOnScreen(tree, at) || (mayRender(tree, at) && renders[at])) renders[tree.parent(at)] = true;
  return renders;
}

bool isReportable(const FlatTree& tree, FlatTree::Index at, const std::vector<bool>& renders) {
  const Rect& frame = tree.frame(at);
  return tree.isShown(at) && tree.childCount(at) > 0 && isContainerRole(tree, at) && !frame.isEmpty() &&
         frame.width > EmptyContainerRule::minimumReportableArea &&
         frame.height > EmptyContainerRule::minimumReportableArea && !renders[at];
}

}  // namespace

void EmptyContainerRule::appendFindings(const FlatTree& tree, const LintContext& context,
                                        std::vector<Finding>& findings) const {
  std::vector<bool> renders = rendersSomething(tree);
  for (FlatTree::Index at = 0; at < tree.size();) {
    if (isReportable(tree, at, renders)) {
      NodeView node = tree.node(at);
      std::string message =
          fillTemplate(empty_container_texts::kMessage, {{"node", findingName(node)},
                                                         {"W", foundation::formatNumber(node.frame.width)},
                                                         {"H", foundation::formatNumber(node.frame.height)}});
      auto finding = context.makeFinding(id, node, std::move(message),
                                         foundation::SharedText::constant(empty_container_texts::kSuggestion),
                                         Finding::Severity::warning);
      if (finding) {
        findings.push_back(std::move(*finding));
        at = tree.subtreeEnd(at);  // nothing below a reported container is reported
        continue;
      }
    }
    ++at;
  }
}

}  // namespace quorbelui
