#include "web/rules/web_keyboard_focus_rule.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kernel/rules/pre_order.hpp"
#include "web/rules/drawn_controls.hpp"
#include "web/rules/key_shortcuts.hpp"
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

// It holds a control that says it is disabled (disabled, aria-disabled="true") and is focusable or a control: the
// clicks it takes are that control's, and a disabled control needs no focus (a pager's "Previous" on the first page).
bool holdsDisabledControl(const SemanticNode& node) {
  bool found = false;
  forEachInPreOrder(node, [&](const SemanticNode& each) {
    found = found || (&each != &node && boolAttribute(each, keys::enabled) == false &&
                      (isTrue(each, keys::isFocusable) || each.role.isInteractive()));
  });
  return found;
}

// A part of a drawn toggle: a box laid with a toggle that takes focus (seen or transparent) in one parent, where
// the toggle lies. A switch's handles and label are its face; the keyboard works the toggle itself.
bool isFaceOfToggleBeside(const SemanticNode& part, const SemanticNode& parent) {
  for (const SemanticNode& sibling : parent.children)
    if (&sibling != &part && sibling.role.kind() == Role::Kind::toggle && isTabStop(sibling) &&
        sibling.frame.intersects(part.frame))
      return true;
  return false;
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

// At most this much on each axis is no control anyone sees: a point kept only to take focus.
constexpr double kPointExtent = 1.0;

// A control of a point hidden from sight that takes focus for the widget it stands in (a select drawn by a box beside
// a field of a point, clipped to nothing): keys reach the widget through it. A control that shows, or that lost its
// size by a fault (a button whose icon did not load), stands in for nothing.
bool isFocusProxy(const SemanticNode& node) {
  return isTabStop(node) && node.isVisible == false && node.frame.width <= kPointExtent &&
         node.frame.height <= kPointExtent;
}

// A control by its role that takes no focus itself is used through a control inside it that does: Tab lands on a
// menu's item or on the link inside a tab, and the keys work the control from there. One holding nothing that takes
// focus leaves the keyboard nothing to land on.
bool isReachedThroughInnerControl(const SemanticNode& node) {
  return node.role.isInteractive() && boolAttribute(node, keys::isFocusable) == false && holds(node, isTabStop);
}

// An item of a menu by its role (menuitem, menuitemcheckbox, menuitemradio), or a control.
bool isMenuItem(const SemanticNode& node) {
  const std::string_view role = node.role.identifier();
  return node.role.isInteractive() || role == "web.menuitem" || role == "web.menuitemcheckbox" ||
         role == "web.menuitemradio";
}

// An element that is a control by its role alone: no form control or link, which have focus of their own, so its
// place in the tab order is the one its script gives it.
bool isControlByRole(const SemanticNode& node) {
  if (!node.role.isInteractive()) return false;
  const std::string* tag = stringAttribute(node, keys::tag);
  return tag == nullptr || (*tag != "input" && *tag != "button" && *tag != "select" && *tag != "textarea" &&
                            *tag != "a" && *tag != "area");
}

// A menu by its role alone that holds no item and takes no focus: a bar of a menu plugin holding only a title or
// text. It offers nothing to choose; what listens for clicks inside it is judged on its own.
bool isMenuWithoutItems(const SemanticNode& node) {
  return node.role.kind() == Role::Kind::menu && isControlByRole(node) &&
         boolAttribute(node, keys::isFocusable) == false && !holds(node, isMenuItem);
}

// The items of a composite control among the node's children, or inside bare wrappers around each (a list item
// around a tab): its controls by role.
std::vector<SemanticNode*> groupItems(SemanticNode& node) {
  std::vector<SemanticNode*> items;
  for (SemanticNode& child : node.children) {
    if (isControlByRole(child)) {
      items.push_back(&child);
    } else if (!child.role.isInteractive() && boolAttribute(child, keys::isClickable) != true &&
               boolAttribute(child, keys::isFocusable) != true) {
      for (SemanticNode& inner : child.children)
        if (isControlByRole(inner)) items.push_back(&inner);
    }
  }
  return items;
}

// A group of items of one role that keeps one of them in the tab order (a tab list's selected tab, a toolbar's
// current button) is worked by the arrow keys from that one: its other items need no tab stop of their own.
void excuseItemsOfRovingGroup(SemanticNode& node) {
  std::vector<SemanticNode*> items = groupItems(node);
  for (const SemanticNode* stop : items) {
    if (!isTabStop(*stop)) continue;
    for (SemanticNode* item : items)
      if (item->role.kind() == stop->role.kind() && boolAttribute(*item, keys::isFocusable) == false)
        item->attributes.erase(std::string(keys::isFocusable));
    return;
  }
}

// The element ids in the node's subtree, its own included, within its document.
bool holdsElementID(const SemanticNode& node, const std::string& id) {
  bool found = false;
  forEachInPreOrder(node, [&](const SemanticNode& each) {
    const std::string* own = stringAttribute(each, keys::elementID);
    found = found || (own && *own == id);
  });
  return found;
}

// A widget that keeps the focus and moves among its items by keys: a tab stop Tab lands on that listens for keys
// itself, or whose active descendant (aria-activedescendant) is one of its own items. A box a negative tabindex
// keeps out of the tab order (a dialog's, listening for Escape) is no such widget.
bool isKeyWidget(const SemanticNode& node) {
  if (!isTabStop(node) || isTrue(node, keys::skippedByTab)) return false;
  if (isTrue(node, keys::handlesKeys)) return true;
  const std::string* active = stringAttribute(node, keys::activeDescendant);
  return active && holdsElementID(node, *active);
}

// The items inside a key widget that take no focus of their own (a carousel's slides, a listbox's options) are
// reached by its keys once Tab lands on it. What an element holds answers to the nearest tab stop around it: a
// link inside a slide that listens for no keys leaves its own parts to be judged, and the keys of a page's widget
// reach nothing inside another document it shows.
void excuseItemsOfKeyWidgets(SemanticNode& root) {
  std::vector<std::pair<SemanticNode*, bool>> pending{{&root, false}};
  while (!pending.empty()) {
    auto [node, reached] = pending.back();
    pending.pop_back();
    if (reached && boolAttribute(*node, keys::isFocusable) == false) node->attributes.erase(std::string(keys::isFocusable));
    if (isTabStop(*node)) reached = isKeyWidget(*node);
    if (node->attribute(keys::documentIndex)) reached = false;
    for (SemanticNode& child : node->children) pending.emplace_back(&child, reached);
  }
}

// The one tab stop the subtree holds, itself included, when it holds exactly one.
const SemanticNode* soleTabStop(const SemanticNode& node) {
  const SemanticNode* found = nullptr;
  std::size_t count = 0;
  forEachInPreOrder(node, [&](const SemanticNode& each) {
    if (isTabStop(each) && !isTrue(each, keys::skippedByTab)) {
      found = &each;
      ++count;
    }
  });
  return count == 1 ? found : nullptr;
}

// A tab stop that scrolls what overflows it (overflow auto or scroll): once Tab lands on it, the browser scrolls it by
// the arrow keys.
bool scrollsByKeys(const SemanticNode& node) {
  std::optional<Rect> bounds = rectAttribute(keys::scrollBounds, node.attributes);
  std::optional<Rect> viewport = rectAttribute(keys::scrollViewport, node.attributes);
  return isTabStop(node) && !isTrue(node, keys::skippedByTab) && bounds && viewport &&
         (bounds->width > viewport->width + kPointExtent || bounds->height > viewport->height + kPointExtent);
}

// A part of a drawn slider or scroll bar: a box the pointer drags (its handle, its filled bar, the value bubble over
// the handle, a scroll bar's thumb), holding no tab stop, laid in one parent with a widget that takes focus and works
// by its own keys, or a view the browser scrolls by keys, the only tab stop there. The arrow keys move from that
// widget what the pointer drags. A part that only takes clicks (a toolbar's button beside an editor) is judged as
// before.
bool isDraggedPartOfKeyWidgetBeside(const SemanticNode& part, const SemanticNode& parent) {
  if (!isTrue(part, keys::handlesPan) || soleTabStop(part) != nullptr) return false;
  const SemanticNode* stop = soleTabStop(parent);
  return stop != nullptr && (isKeyWidget(*stop) || scrollsByKeys(*stop));
}

// The same part laid in a track of its own (a scroll bar's thumb in the bar's box) that holds no tab stop, the track
// laid beside such a widget.
bool isDraggedPartInTrackBeside(const SemanticNode& part, const SemanticNode& track, const SemanticNode& parent) {
  return soleTabStop(track) == nullptr && !holds(track, isTabStop) && isDraggedPartOfKeyWidgetBeside(part, parent);
}

// A button in the tab order outside the given subtree: a control Tab lands on and Enter presses, not a link that
// leads elsewhere.
bool holdsButtonStopBeside(const SemanticNode& node, const SemanticNode& apart) {
  bool found = false;
  std::vector<const SemanticNode*> pending{&node};
  while (!pending.empty() && !found) {
    const SemanticNode* each = pending.back();
    pending.pop_back();
    if (each == &apart || each->isVisible == false) continue;
    found = each->role.kind() == Role::Kind::button && !hasTag(*each, "a") && isTabStop(*each) &&
            !isTrue(*each, keys::skippedByTab);
    for (const SemanticNode& child : each->children) pending.push_back(&child);
  }
  return found;
}

// At most this many times the area of its view is the box of a carousel.
constexpr double kCarouselToViewArea = 2;

// The track of a carousel: a box the pointer swipes, holding no tab stop, that shows its slides through a clip of its
// own or of its parent's, with buttons in the tab order beside it in its parent or the parent's parent (previous,
// next, a dot for each slide). The buttons step through the slides that the swipe moves. A box dragged in the open,
// with no clip around what it holds (a list sorted by dragging its items), is judged as before.
bool isSwipedTrackOfSteppedCarousel(const SemanticNode& track, const SemanticNode& parent,
                                    const SemanticNode* grandparent) {
  auto clips = [](const SemanticNode& node) {
    return WebPaintSemantics::clipsOverflow(stringAttribute(node, keys::overflowX)) ||
           WebPaintSemantics::clipsOverflow(stringAttribute(node, keys::overflowY));
  };
  if (!isTrue(track, keys::isClickable) || !isTrue(track, keys::handlesPan) || holds(track, isTabStop)) return false;
  if (!clips(track) && !clips(parent)) return false;
  // The carousel is the box around the view, no more than twice the view's area: a page or a pane holding the track
  // among much else is no carousel, and its buttons do other things.
  const Rect& view = clips(parent) ? parent.frame : track.frame;
  auto isCarousel = [&](const SemanticNode* box) {
    return box && !rectAttribute(keys::documentViewport, box->attributes) &&
           box->frame.width * box->frame.height <= kCarouselToViewArea * view.width * view.height;
  };
  return (isCarousel(&parent) && holdsButtonStopBeside(parent, track)) ||
         (isCarousel(grandparent) && holdsButtonStopBeside(*grandparent, parent));
}

// Carousels' swiped tracks and the dragged parts laid in tracks beside a widget worked by keys need no focus.
void excuseDraggedParts(SemanticNode& root) {
  struct Entry {
    SemanticNode* node;
    const SemanticNode* parent;
    const SemanticNode* grandparent;
  };
  std::vector<Entry> pending{{&root, nullptr, nullptr}};
  while (!pending.empty()) {
    Entry entry = pending.back();
    pending.pop_back();
    SemanticNode& node = *entry.node;
    if (entry.parent && isTrue(node, keys::isClickable) &&
        (isSwipedTrackOfSteppedCarousel(node, *entry.parent, entry.grandparent) ||
         (entry.grandparent && isDraggedPartInTrackBeside(node, *entry.parent, *entry.grandparent))))
      node.attributes.erase(std::string(keys::isClickable));
    for (SemanticNode& child : node.children) pending.push_back({&child, &node, entry.parent});
  }
}

// How much of a viewport's edge a layer fixed over it may leave uncovered and still cover it: a scroll bar's width.
constexpr double kScrollBarAllowance = 20;

// Text shows in the subtree outside the controls it holds.
bool showsTextOutsideControls(const SemanticNode& node) {
  if (node.isVisible == false || node.role.isInteractive()) return false;
  if (node.role.kind() == Role::Kind::text && node.text && !isBlank(*node.text)) return true;
  return std::any_of(node.children.begin(), node.children.end(), [](const SemanticNode& child) {
    return !isTrue(child, keys::isClickable) && showsTextOutsideControls(child);
  });
}

// The backdrop a dialog lays under itself: a box fixed to the viewport over all of it, taking clicks, showing no text
// of its own. Its click closes the dialog, which Escape or the dialog's own controls do by keys; what it holds is
// judged on its own. A layer with words on it ("click anywhere to continue") is judged as before.
bool isDialogBackdrop(const SemanticNode& node, const Rect& viewport) {
  const Rect& box = node.frame;
  const bool covers = box.x <= viewport.x + kPointExtent && box.y <= viewport.y + kPointExtent &&
                      box.maxX() >= viewport.maxX() - kScrollBarAllowance &&
                      box.maxY() >= viewport.maxY() - kScrollBarAllowance;
  return covers && WebPaintSemantics::isFixedToViewport(node, false) && !showsTextOutsideControls(node);
}

// A text entry kept out of sight that takes the keys of a widget other boxes draw (a code editor's input, transparent
// or a point thin under its caret): Tab lands on it, and its own key listeners do the typing.
bool isHiddenKeyEntry(const SemanticNode& node) {
  return node.role.kind() == Role::Kind::textField && isTabStop(node) && !isTrue(node, keys::skippedByTab) &&
         isTrue(node, keys::handlesKeys) &&
         (node.isVisible == false || std::min(node.frame.width, node.frame.height) <= kPointExtent);
}

// The parts of a widget whose only tab stop is a hidden text entry of its own that handles keys (a code editor's
// text surface, whose clicks put the caret in that entry) are worked by the keys from that entry. A box that also
// holds another tab stop, or whose only field shows (a form with a mouse-only button), leaves its parts judged as
// before, as does the page's top, and an entry in another document than the part.
void excuseSurfacesOfKeyEntries(SemanticNode& root) {
  struct Entry {
    SemanticNode* node;
    std::size_t parent;
  };
  std::vector<Entry> order;  // pre-order: parents before children
  std::vector<SemanticNode*> pending{&root};
  std::vector<std::size_t> parents{0};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    const std::size_t parent = parents.back();
    pending.pop_back();
    parents.pop_back();
    const std::size_t at = order.size();
    order.push_back({node, parent});
    for (SemanticNode& child : node->children) {
      pending.push_back(&child);
      parents.push_back(at);
    }
  }
  // Per node: how many tab stops it holds, itself included, and the one when there is one.
  std::vector<std::size_t> stops(order.size(), 0);
  std::vector<const SemanticNode*> only(order.size(), nullptr);
  for (std::size_t i = order.size(); i-- > 0;) {
    const SemanticNode& node = *order[i].node;
    // Its children are counted in already.
    if (isTabStop(node) && !isTrue(node, keys::skippedByTab)) {
      only[i] = stops[i] == 0 ? &node : nullptr;
      ++stops[i];
    }
    if (node.attribute(keys::documentIndex)) only[i] = nullptr;
    if (i == 0 || stops[i] == 0) continue;
    const std::size_t parent = order[i].parent;
    only[parent] = stops[parent] == 0 ? only[i] : nullptr;
    stops[parent] += stops[i];
  }
  // Inside such a widget, below the page's top.
  std::vector<bool> inside(order.size(), false);
  for (std::size_t i = 1; i < order.size(); ++i) {
    SemanticNode& node = *order[i].node;
    const std::size_t parent = order[i].parent;
    if (inside[parent] && isTrue(node, keys::isClickable) && !node.role.isInteractive() &&
        boolAttribute(node, keys::isFocusable) == false)
      node.attributes.erase(std::string(keys::isClickable));
    inside[i] = inside[parent] || (stops[i] == 1 && only[i] && isHiddenKeyEntry(*only[i]));
  }
}

// A control whose label names the keys that do its action (a toolbar button titled "Bold (Ctrl+B)"), or whose
// aria-keyshortcuts does: the keyboard works the action by those keys.
bool announcesKeyShortcut(const SemanticNode& node) {
  if (node.attribute(keys::keyShortcuts)) return true;
  const std::string* label = stringAttribute(node, keys::accessibilityLabel);
  return label != nullptr && namesKeyShortcut(*label);
}

bool isLabel(const SemanticNode& node) {
  const std::string* tag = stringAttribute(node, keys::tag);
  return tag != nullptr && *tag == "label";
}

}  // namespace

SemanticNode WebKeyboardFocusRule::judgedTree(const SemanticNode& root) {
  SemanticNode copy = root;
  const std::set<std::pair<std::string, std::string>> controls = controlIDs(root);
  excuseItemsOfKeyWidgets(copy);
  excuseSurfacesOfKeyEntries(copy);
  excuseDraggedParts(copy);
  std::vector<SemanticNode*> pending{&copy};
  while (!pending.empty()) {
    SemanticNode* node = pending.back();
    pending.pop_back();
    // Its focus is its inner control's: the control itself needs none.
    if (isReachedThroughInnerControl(*node)) node->attributes.erase(std::string(keys::isFocusable));
    if (isMenuWithoutItems(*node)) node->role = Role::Kind::container;
    excuseItemsOfRovingGroup(*node);
    if (isTrue(*node, keys::isClickable) && isDialogBackdrop(*node, copy.frame))
      node->attributes.erase(std::string(keys::isClickable));
    // Listeners on an element the mouse cannot reach never see a click or a hover: it needs no focus for them.
    if (isTrue(*node, keys::isClickable) && isOutOfMouseReach(*node)) node->attributes.erase(std::string(keys::isClickable));
    // An element that shows another document (an object or a frame holding its own page) hands every click inside
    // its box to that document: what can be used there is judged on that document's own elements.
    if (isTrue(*node, keys::isClickable) && node->attribute(keys::documentIndex))
      node->attributes.erase(std::string(keys::isClickable));
    // A label hands its clicks to its control: it needs no focus of its own when that control, nested in it or
    // named by its "for", takes focus or is disabled, nor does a box around a disabled control. A box that shows
    // nothing to click is no control anyone uses.
    if (isTrue(*node, keys::isClickable) && boolAttribute(*node, keys::isFocusable) == false) {
      const bool label = isLabel(*node);
      const std::string* target = label ? stringAttribute(*node, keys::labelFor) : nullptr;
      const std::string* frame = stringAttribute(*node, keys::frame);
      if (holds(*node, label ? isLabelledControl : isTabStop) || holdsDisabledControl(*node) ||
          (target && frame && controls.count({*frame, *target})) || showsNothingToClick(*node) ||
          announcesKeyShortcut(*node))
        node->attributes.erase(std::string(keys::isClickable));
    }
    // The boxes beside a focus proxy are the face of the widget it takes focus for.
    bool proxied = std::any_of(node->children.begin(), node->children.end(), isFocusProxy);
    for (SemanticNode& child : node->children) {
      if (isTrue(child, keys::isClickable) &&
          ((proxied && boolAttribute(child, keys::isFocusable) == false) || isFaceOfToggleBeside(child, *node) ||
           isDraggedPartOfKeyWidgetBeside(child, *node)))
        child.attributes.erase(std::string(keys::isClickable));
      pending.push_back(&child);
    }
  }
  mergeDrawnControls(copy);
  return copy;
}

std::vector<Finding> WebKeyboardFocusRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  return KeyboardFocusOrderRule().evaluate(judgedTree(root), context);
}

}  // namespace quorbelui::web
