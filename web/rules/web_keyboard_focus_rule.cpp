#include "web/rules/web_keyboard_focus_rule.hpp"

#include <set>
#include <string>
#include <vector>

#include "kernel/rules/pre_order.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/text_trimming.hpp"

namespace quorbelui::web {
namespace {

// In the tab order: focusable and enabled. A control hidden from sight only (clipped to nothing,
// transparent) still takes focus; one that is not rendered at all is not in the tree.
bool isTabStop(const SemanticNode& node) {
  return isTrue(node, keys::isFocusable) && boolAttribute(node, keys::enabled) != false;
}

// The names of the controls in the tab order.
std::set<std::string> focusableControlNames(const SemanticNode& root) {
  std::set<std::string> names;
  forEachInPreOrder(root, [&](const SemanticNode& node) {
    if (!isTabStop(node) || !node.role.isInteractive()) return;
    if (node.text) names.insert(trimmedWhitespace(*node.text));
    if (const std::string* label = stringAttribute(node, keys::accessibilityLabel))
      names.insert(trimmedWhitespace(*label));
  });
  return names;
}

bool holdsTabStop(const SemanticNode& node) {
  bool found = false;
  forEachInPreOrder(node, [&](const SemanticNode& each) { found = found || (&each != &node && isTabStop(each)); });
  return found;
}

bool isLabel(const SemanticNode& node) {
  const std::string* tag = stringAttribute(node, keys::tag);
  return tag != nullptr && *tag == "label";
}

}  // namespace

SemanticNode WebKeyboardFocusRule::judgedTree(const SemanticNode& root) {
  SemanticNode copy = root;
  const std::set<std::string> controls = focusableControlNames(root);
  std::vector<SemanticNode*> pending{&copy};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    if (isTrue(*node, keys::isClickable) && boolAttribute(*node, keys::isFocusable) == false) {
      std::string text = isLabel(*node) ? textContent(*node) : std::string();
      if (holdsTabStop(*node) || (!text.empty() && controls.count(text)))
        node->attributes.erase(std::string(keys::isClickable));
    }
    for (SemanticNode& child : node->children) pending.push_back(&child);
  }
  return copy;
}

std::vector<Finding> WebKeyboardFocusRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  return KeyboardFocusOrderRule().evaluate(judgedTree(root), context);
}

}  // namespace quorbelui::web
