#include "web/rules/web_keyboard_focus_rule.hpp"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kernel/rules/pre_order.hpp"
#include "web/rules/mouse_reach.hpp"
#include "web/rules/web_attributes.hpp"

namespace quorbelui::web {
namespace {

// In the tab order: focusable and enabled. A control hidden from sight only (clipped to nothing,
// transparent) still takes focus; one that is not rendered at all is not in the tree.
bool isTabStop(const SemanticNode& node) {
  return isTrue(node, keys::isFocusable) && boolAttribute(node, keys::enabled) != false;
}

// The frame and element id of every tab stop that has an id: what a label's "for" can name.
std::set<std::pair<std::string, std::string>> tabStopIDs(const SemanticNode& root) {
  std::set<std::pair<std::string, std::string>> ids;
  forEachInPreOrder(root, [&](const SemanticNode& node) {
    const std::string* id = stringAttribute(node, keys::elementID);
    const std::string* frame = stringAttribute(node, keys::frame);
    if (isTabStop(node) && id && frame) ids.emplace(*frame, *id);
  });
  return ids;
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
  const std::set<std::pair<std::string, std::string>> controls = tabStopIDs(root);
  std::vector<SemanticNode*> pending{&copy};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    // Listeners on an element the mouse cannot reach never see a click or a hover: it needs no focus for them.
    if (isTrue(*node, keys::isClickable) && isOutOfMouseReach(*node)) node->attributes.erase(std::string(keys::isClickable));
    // A label hands its clicks to its control: it needs no focus of its own when that control, nested in it or
    // named by its "for", takes focus.
    if (isTrue(*node, keys::isClickable) && boolAttribute(*node, keys::isFocusable) == false) {
      const std::string* target = isLabel(*node) ? stringAttribute(*node, keys::labelFor) : nullptr;
      const std::string* frame = stringAttribute(*node, keys::frame);
      if (holdsTabStop(*node) || (target && frame && controls.count({*frame, *target})))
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
