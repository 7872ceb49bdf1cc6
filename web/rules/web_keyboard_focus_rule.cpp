#include "web/rules/web_keyboard_focus_rule.hpp"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kernel/rules/pre_order.hpp"
#include "web/rules/mouse_reach.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/rules/web_paint_semantics.hpp"
#include "web/snapshot/css_geometry.hpp"

namespace quorbelui::web {
namespace {

// At most this much room inside a clip leaves nothing to see, as for a collapsed clip.
constexpr double kNoRoom = 0.5;
// Two one-point borders: all that a box with no room inside them shows across that axis.
constexpr double kHairlineBorders = 2.0;

// In the tab order: focusable and enabled. A control hidden from sight only (clipped to nothing,
// transparent) still takes focus; one that is not rendered at all is not in the tree.
bool isTabStop(const SemanticNode& node) {
  return isTrue(node, keys::isFocusable) && boolAttribute(node, keys::enabled) != false;
}

// What a label hands its clicks to: a control that takes focus, or would if it were enabled. The label of a
// disabled control does nothing for anyone, by mouse or by keyboard.
bool isLabelledControl(const SemanticNode& node) { return isTrue(node, keys::isFocusable); }

// The frame and element id of every labelled control that has an id: what a label's "for" can name.
std::set<std::pair<std::string, std::string>> controlIDs(const SemanticNode& root) {
  std::set<std::pair<std::string, std::string>> ids;
  forEachInPreOrder(root, [&](const SemanticNode& node) {
    const std::string* id = stringAttribute(node, keys::elementID);
    const std::string* frame = stringAttribute(node, keys::frame);
    if (isLabelledControl(node) && id && frame) ids.emplace(*frame, *id);
  });
  return ids;
}

bool holds(const SemanticNode& node, bool (*matches)(const SemanticNode&)) {
  bool found = false;
  forEachInPreOrder(node, [&](const SemanticNode& each) { found = found || (&each != &node && matches(each)); });
  return found;
}

// Its clip leaves no room inside its borders across the axis, and the box is no thicker there than two hairline
// borders.
bool hasNoRoomAcross(const std::string* overflow, double extent, double inside) {
  return WebPaintSemantics::clipsOverflow(overflow) && extent <= kHairlineBorders && inside <= kNoRoom;
}

// A box that shows nothing to click: it holds nothing shown and, on an axis, is only its hairline borders around
// no room (a closed popover whose style sheet overrides its hidden state: an empty rule line across the page until
// it opens). A closed panel that keeps its padding shows a face and is judged as before.
bool showsNothingToClick(const SemanticNode& node) {
  const Rect inside = rectAttribute(keys::contentBox, node.attributes).value_or(node.frame);
  return !holdsAnythingShown(node) && !node.text &&
         (hasNoRoomAcross(stringAttribute(node, keys::overflowX), node.frame.width, inside.width) ||
          hasNoRoomAcross(stringAttribute(node, keys::overflowY), node.frame.height, inside.height));
}

bool isLabel(const SemanticNode& node) {
  const std::string* tag = stringAttribute(node, keys::tag);
  return tag != nullptr && *tag == "label";
}

}  // namespace

SemanticNode WebKeyboardFocusRule::judgedTree(const SemanticNode& root) {
  SemanticNode copy = root;
  const std::set<std::pair<std::string, std::string>> controls = controlIDs(root);
  std::vector<SemanticNode*> pending{&copy};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    // Listeners on an element the mouse cannot reach never see a click or a hover: it needs no focus for them.
    if (isTrue(*node, keys::isClickable) && isOutOfMouseReach(*node)) node->attributes.erase(std::string(keys::isClickable));
    // A label hands its clicks to its control: it needs no focus of its own when that control, nested in it or
    // named by its "for", takes focus or is disabled. A box that shows nothing to click is no control anyone uses.
    if (isTrue(*node, keys::isClickable) && boolAttribute(*node, keys::isFocusable) == false) {
      const bool label = isLabel(*node);
      const std::string* target = label ? stringAttribute(*node, keys::labelFor) : nullptr;
      const std::string* frame = stringAttribute(*node, keys::frame);
      if (holds(*node, label ? isLabelledControl : isTabStop) || (target && frame && controls.count({*frame, *target})) ||
          showsNothingToClick(*node))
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
