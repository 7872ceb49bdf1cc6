#include "web/rules/drawn_controls.hpp"

#include <string>
#include <utility>
#include <vector>

#include "kernel/rules/pre_order.hpp"
#include "web/rules/web_attributes.hpp"

namespace quorbelui::web {
namespace {

// An inner box covering at least this share of the box around it is that box's face.
constexpr double kFaceShare = 0.5;
// How far an inner box may stand past the box around it and still lie within it: rounding of the layout.
constexpr double kEdgeSlack = 1.0;

bool holdsTabStop(const SemanticNode& node) {
  bool found = false;
  forEachInPreOrder(node, [&](const SemanticNode& each) { found = found || isTabStop(each); });
  return found;
}

bool isShown(const SemanticNode& node) { return node.isVisible != false; }

// Takes clicks and no focus, and is no control by its role.
bool isMouseOnlyClickable(const SemanticNode& node) {
  return isTrue(node, keys::isClickable) && !node.role.isInteractive() && isMouseOnlyControl(node);
}

// The drawing's parts that take clicks and no focus lose them; true when one of them shows. The HTML a
// foreignObject holds is content of its own, and a drawing nested inside is judged as a drawing of its own.
bool takeClicksOfParts(SemanticNode& drawing) {
  bool taken = false;
  std::vector<SemanticNode*> pending;
  for (SemanticNode& part : drawing.children) pending.push_back(&part);
  while (!pending.empty()) {
    SemanticNode& part = *pending.back();
    pending.pop_back();
    if (hasTag(part, "foreignobject") || hasTag(part, "svg")) continue;
    if (isMouseOnlyClickable(part)) {
      part.attributes.erase(std::string(keys::isClickable));
      taken = taken || isShown(part);
    }
    for (SemanticNode& child : part.children) pending.push_back(&child);
  }
  return taken;
}

// A drawing that says it takes no focus and holds no tab stop takes the clicks of its parts.
void mergeDrawing(SemanticNode& drawing) {
  if (boolAttribute(drawing, keys::isFocusable) != false || holdsTabStop(drawing)) return;
  if (takeClicksOfParts(drawing)) drawing.attributes.insert_or_assign(std::string(keys::isClickable), true);
}

// A link or a form control: the browser works it by keys once it has the focus (Enter follows a link and presses a
// button, a field takes typing). A box that only takes focus does nothing by keys of its own.
bool isNativeControl(const SemanticNode& node) {
  for (const char* tag : {"a", "area", "button", "input", "select", "textarea", "summary"})
    if (hasTag(node, tag)) return true;
  return false;
}

double area(const Rect& rect) { return rect.isEmpty() ? 0 : rect.width * rect.height; }

bool isFaceOf(const SemanticNode& inner, const SemanticNode& outer) {
  const Rect& a = inner.frame;
  const Rect& b = outer.frame;
  const bool within = a.x >= b.x - kEdgeSlack && a.y >= b.y - kEdgeSlack && a.maxX() <= b.maxX() + kEdgeSlack &&
                      a.maxY() <= b.maxY() + kEdgeSlack;
  return within && area(b) > 0 && area(a) >= kFaceShare * area(b);
}

// Hands the clicks of each face to the box it fills, walking the tree with the nearest shown control around each
// node: a mouse-only clickable element, or a link or form control that takes focus, whose face (a link's ripple
// layer) the keys work through it. Another tab stop, a hidden one or another document ends its reach.
void mergeFaces(SemanticNode& root) {
  std::vector<std::pair<SemanticNode*, const SemanticNode*>> pending{{&root, nullptr}};
  while (!pending.empty()) {
    auto [node, around] = pending.back();
    pending.pop_back();
    if (node->attribute(keys::documentIndex)) around = nullptr;
    if (isTabStop(*node)) around = isShown(*node) && isNativeControl(*node) ? node : nullptr;
    if (isShown(*node) && isMouseOnlyClickable(*node)) {
      if (around && isFaceOf(*node, *around))
        node->attributes.erase(std::string(keys::isClickable));
      else
        around = node;
    }
    for (SemanticNode& child : node->children) pending.emplace_back(&child, around);
  }
}

}  // namespace

bool isMouseOnlyControl(const SemanticNode& node) {
  return (isTrue(node, keys::isClickable) || node.role.isInteractive()) &&
         boolAttribute(node, keys::isFocusable) == false && boolAttribute(node, keys::enabled) != false;
}

void mergeDrawnControls(SemanticNode& root) {
  std::vector<SemanticNode*> pending{&root};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    if (hasTag(*node, "svg") && isShown(*node)) mergeDrawing(*node);
    for (SemanticNode& child : node->children) pending.push_back(&child);
  }
  mergeFaces(root);
}

}  // namespace quorbelui::web
