#include "kernel/rules/empty_container_rule.hpp"

#include <array>

#include "kernel/lint/message_template.hpp"
#include "kernel/rules/node_checks.hpp"
#include "kernel/rules/pre_order.hpp"
#include "platform/foundation/number_text.hpp"

namespace quorbelui {
namespace {

namespace texts {
constexpr std::array<std::string_view, 3> kContainerRoles = {"container", "list", "listRow"};
constexpr std::string_view kMessage = "'{node}' reserves {W} x {H} pt but renders nothing";
constexpr std::string_view kSuggestion =
    "render a placeholder or empty state for this container, or collapse it when it has no content";
}  // namespace texts

bool isContainerRole(const Role& role) {
  for (std::string_view identifier : texts::kContainerRoles)
    if (role.identifier() == identifier) return true;
  return false;
}

bool putsSomethingOnScreen(const SemanticNode& child) {
  return isShown(child) && !child.frame.isEmpty() && !isSpacer(child) && !isContainerRole(child.role);
}

bool mayRender(const SemanticNode& child) { return isShown(child) && !child.frame.isEmpty() && !isSpacer(child); }

// Whether some descendant, reached through visible sized containers only, is
// visible, sized content. Iterative, so deep trees cost no call-stack depth.
bool rendersSomething(const SemanticNode& node) {
  std::vector<const SemanticNode*> pending{&node};
  while (!pending.empty()) {
    const SemanticNode* current = pending.back();
    pending.pop_back();
    for (const SemanticNode& child : current->children) {
      if (putsSomethingOnScreen(child)) return true;
      if (mayRender(child)) pending.push_back(&child);
    }
  }
  return false;
}

bool isReportable(const SemanticNode& node) {
  const Rect& frame = node.frame;
  return isShown(node) && isContainerRole(node.role) && !node.children.empty() && !frame.isEmpty() &&
         frame.width > EmptyContainerRule::minimumReportableArea &&
         frame.height > EmptyContainerRule::minimumReportableArea && !rendersSomething(node);
}

}  // namespace

std::vector<Finding> EmptyContainerRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  std::vector<Finding> findings;
  std::vector<const SemanticNode*> pending{&root};
  while (!pending.empty()) {
    const SemanticNode* node = pending.back();
    pending.pop_back();
    if (isReportable(*node)) {
      std::string message = fillTemplate(texts::kMessage, {{"node", findingName(*node)},
                                                           {"W", foundation::formatNumber(node->frame.width)},
                                                           {"H", foundation::formatNumber(node->frame.height)}});
      auto finding = context.makeFinding(id, *node, std::move(message), std::string(texts::kSuggestion),
                                         Finding::Severity::warning);
      if (finding) {
        findings.push_back(std::move(*finding));
        continue;  // nothing below a reported container is reported
      }
    }
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
      prefetchNode(*child);
      pending.push_back(&*child);
    }
  }
  return findings;
}

}  // namespace quorbelui
