#include "web/rules/web_empty_container_rule.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kernel/rules/pre_order.hpp"
#include "web/rules/collapsed_clips.hpp"
#include "web/rules/endless_motion.hpp"
#include "web/rules/parked_content.hpp"
#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/rules/web_paint_semantics.hpp"
#include "web/snapshot/css_geometry.hpp"

namespace quorbelui::web {
namespace {

// Elements that paint content the tree does not hold as their children: a drawing surface, media,
// an embedded document (its own top-level document in the tree), a gauge.
constexpr std::array<std::string_view, 9> kReplacedTags = {"canvas", "video", "audio",    "object", "embed",
                                                           "iframe", "frame", "progress", "meter"};

bool isHiddenOrGenerated(const SemanticNode& node) { return node.isVisible == false || isGeneratedContent(node); }

// Content that is there but not shown: a hidden or generated node, or a box that paints nothing and holds only
// such content (a heading whose words a clip shows none of). An empty box is no content.
bool holdsOnlyUnshownContent(const SemanticNode& node) {
  if (isHiddenOrGenerated(node)) return true;
  return isGroupingBox(node) && !paintsAFaceOfItsOwn(node) && !node.children.empty() &&
         std::all_of(node.children.begin(), node.children.end(), holdsOnlyUnshownContent);
}

// A box without children or text laid out as a line of no thickness (the caps across a scroll bar's thumb): it holds
// nothing and takes no room. A point of no extent either way is a box shrunk around nothing, as the empty boxes of a
// frame whose content never came.
bool isEmptyMark(const SemanticNode& node) {
  return isGroupingBox(node) && node.children.empty() && !node.text && node.frame.isEmpty() &&
         (node.frame.width > 0 || node.frame.height > 0);
}

// A box that paints a background, a border or a shadow shows itself when it shows nothing it holds: its
// ::before and ::after are its decoration, shown or not (a checkbox drawn by its border, its tick hidden until it
// is checked, a list item painted as a colour swatch), what it hides is for assistive technology (a progress
// track's hidden "Loaded: 0%"), and a clip may show its face but none of its words (a carousel's tile peeking in
// at the stage's edge), and marks of no thickness in it take no room. A painted band around empty elements with extent
// still reserves room for them.
bool paintsItself(const SemanticNode& node) {
  if (!isGroupingBox(node)) return false;
  if (paintsAFaceOfItsOwn(node) && std::all_of(node.children.begin(), node.children.end(), [](const SemanticNode& child) {
        return holdsOnlyUnshownContent(child) || isEmptyMark(child);
      }))
    return true;
  if (!node.children.empty()) return false;
  const std::string* tag = stringAttribute(node, keys::tag);
  return isGeneratedContent(node) ||
         (tag != nullptr && std::find(kReplacedTags.begin(), kReplacedTags.end(), *tag) != kReplacedTags.end());
}

// A closed disclosure (a folded submenu, a closed accordion panel: a clip collapsed to nothing around
// content on one axis, its extent kept across it) holds content that opens on demand; the box around
// it is not empty. A clip of no extent either way is no panel.
bool holdsClosedDisclosure(const SemanticNode& node) {
  return std::any_of(node.children.begin(), node.children.end(), [](const SemanticNode& child) {
    bool keepsExtent = child.frame.width > 0 || child.frame.height > 0;
    return keepsExtent && !child.children.empty() && WebPaintSemantics::collapsesContent(child);
  });
}

// An option or a group of options: the list box that holds it draws its text, which the tree holds no box for.
bool isDrawnByItsListBox(const SemanticNode& node) { return hasTag(node, "option") || hasTag(node, "optgroup"); }

bool isShownLineBreak(const SemanticNode& node) {
  const std::string* tag = stringAttribute(node, keys::tag);
  return tag != nullptr && *tag == "br" && node.isVisible != false;
}

// Shown children that are all empty marks withdrawn from use taking the height of a line, and at least one: such
// a mark has height only when its line holds something, and with nothing else shown that is blank text.
bool holdsOnlyMarksOfALine(const SemanticNode& node) {
  bool marks = false;
  for (const SemanticNode& child : node.children) {
    if (child.isVisible == false) continue;
    if (!isUnusedEmptyMark(child) || !(child.frame.height > 0)) return false;
    marks = true;
  }
  return marks;
}

// Blank text that takes room is content the author set: a line break lays out a blank line (the
// empty line of a verse or an address), so does a block around white space with extent (a paragraph
// of a non-breaking space that keeps room at the end of a page), an inline element with extent is a
// run of a line of text (a non-breaking space that indents its neighbour), whatever glyphs it shows,
// and so is a box that holds only the marks of its line (the spaces of a blank line in a code block
// beside its anchor).
bool laysOutBlankText(const SemanticNode& node) {
  if (std::any_of(node.children.begin(), node.children.end(), isShownLineBreak)) return true;
  if (isTrue(node, keys::blankTextLaidOut) && !node.frame.isEmpty()) return true;
  if (holdsOnlyMarksOfALine(node)) return true;
  return node.role.kind() == Role::Kind::container && isTrue(node, keys::inlineCandidate);
}

// A table cell with extent that shows nothing in it but link targets keeps its place in its table's grid: the
// blank cells of a layout table are the room the author set between its parts (the spacer rows of an e-mail, the
// number column of a list of questions beside each answer), and a cell whose content is hidden is as blank (the
// slot of a fold button on a row that does not fold).
bool keepsPlaceInGrid(const SemanticNode& node) {
  const std::string* tag = stringAttribute(node, keys::tag);
  return tag != nullptr && (*tag == "td" || *tag == "th") && !node.frame.isEmpty() &&
         (!holdsAnythingShown(node) || std::all_of(node.children.begin(), node.children.end(), marksOnlyAPlace));
}

// A box without extent clips nothing unless its overflow says so: its
// children (a spinner's rings around a 0 x 0 anchor) still paint. It stands
// for the bounds of its shown children with extent, so that content is reached
// through it; a hidden child (a drawer slid out of view) paints nothing there.
std::optional<Rect> extentOfUnclippedAnchor(const SemanticNode& node) {
  if (!node.frame.isEmpty() || node.children.empty()) return std::nullopt;
  if (WebPaintSemantics::clipsOverflow(stringAttribute(node, keys::overflowX)) ||
      WebPaintSemantics::clipsOverflow(stringAttribute(node, keys::overflowY)))
    return std::nullopt;
  std::optional<Rect> bounds;
  for (const SemanticNode& child : node.children) {
    if (child.isVisible == false || child.frame.isEmpty()) continue;
    if (!bounds) {
      bounds = child.frame;
      continue;
    }
    double minX = std::min(bounds->x, child.frame.x), minY = std::min(bounds->y, child.frame.y);
    double maxX = std::max(bounds->maxX(), child.frame.maxX()), maxY = std::max(bounds->maxY(), child.frame.maxY());
    bounds = Rect{minX, minY, maxX - minX, maxY - minY};
  }
  return bounds;
}

// Shown text that paints no glyphs (set in a font of no size or a transparent colour) is content hidden on
// purpose, not content missing: the boxes that hold it (a player's "LIVE" label and its slot while the stream
// is not live) count as content. Returns whether the node holds such text through shown nodes.
bool markHiddenTextHolders(SemanticNode& node) {
  if (node.isVisible == false) return false;
  if (node.text && !isBlank(*node.text) && paintsNoGlyphs(node)) return true;
  bool holds = false;
  for (SemanticNode& child : node.children) holds = markHiddenTextHolders(child) || holds;
  if (holds && node.role.kind() == Role::Kind::container) node.role = Role::Kind::image;
  return holds;
}

// Tab stops at it: shown, or hidden by nothing but an opacity of zero (a control hidden otherwise takes no focus).
bool takesFocus(const SemanticNode& node) {
  return (node.isVisible != false || isTrue(node, keys::transparent)) && isTrue(node, keys::isFocusable) &&
         !isTrue(node, keys::skippedByTab);
}

bool isFaceOfAToggle(const SemanticNode& box) {
  return box.isVisible != false && !box.frame.isEmpty() && paintsAFaceOfItsOwn(box);
}

// A check box or switch of no size that takes focus, laid with shown boxes painting a face in one parent (a check
// box drawn by a bordered box in its label, a switch by its track and thumb): those boxes show the control, and are
// marked as its picture. Returns whether the parent holds such a control.
bool markDrawnToggle(SemanticNode& parent) {
  bool drawn = std::any_of(parent.children.begin(), parent.children.end(), [](const SemanticNode& toggle) {
    return toggle.role.kind() == Role::Kind::toggle && takesFocus(toggle) && toggle.frame.isEmpty();
  });
  bool faced = false;
  for (SemanticNode& face : parent.children) {
    if (!drawn || face.role.kind() != Role::Kind::container || !isFaceOfAToggle(face)) continue;
    face.role = Role::Kind::image;
    faced = true;
  }
  return faced;
}

// A control Tab stops at is content whether or not it shows at this moment (a section's permalink, transparent
// until the pointer or the focus comes to it), and so is one of no size that a box beside it draws: the boxes that
// hold it keep room for it. Returns whether the node is or holds such a control.
bool markTabStopHolders(SemanticNode& node) {
  bool holds = markDrawnToggle(node);
  for (SemanticNode& child : node.children) holds = markTabStopHolders(child) || holds;
  if (holds && node.role.kind() == Role::Kind::container) node.role = Role::Kind::image;
  return holds || (takesFocus(node) && !node.frame.isEmpty());
}

// Edges closer than this are one edge.
constexpr double kSameEdge = 0.5;

// The lower margin edge of a shown float, which the content after it clears.
double clearedEdge(const SemanticNode& floated) {
  return floated.frame.maxY() + numberAttribute(floated, keys::marginBottom).value_or(0);
}

// A box that keeps the floats laid in it within its own extent: one that clips its overflow, one taken out of the
// flow, or one laid on a line as a word.
bool enclosesFloats(const SemanticNode& node) {
  return isOutOfFlow(node) || isTrue(node, keys::atomicInline) ||
         WebPaintSemantics::clipsOverflow(stringAttribute(node, keys::overflowX)) ||
         WebPaintSemantics::clipsOverflow(stringAttribute(node, keys::overflowY));
}

// For each box that holds shown floats through boxes that let their floats hang out past them (a footer whose
// floated segments reach below its padding), the lowest cleared edge among them.
using FloatBottoms = std::unordered_map<const SemanticNode*, double>;

FloatBottoms bottomsOfFloatsWithin(const SemanticNode& root) {
  std::vector<const SemanticNode*> order{&root};
  for (std::size_t k = 0; k < order.size(); ++k)
    for (const SemanticNode& child : order[k]->children) order.push_back(&child);
  FloatBottoms bottoms;
  // Children come after their parents in the order: walked backwards, each child is done before its parent.
  for (auto each = order.rbegin(); each != order.rend(); ++each) {
    std::optional<double> bottom;
    for (const SemanticNode& child : (*each)->children) {
      if (child.isVisible == false || enclosesFloats(child)) continue;
      std::optional<double> reach;
      if (stringAttribute(child, keys::cssFloat) != nullptr)
        reach = clearedEdge(child);
      else if (auto found = bottoms.find(&child); found != bottoms.end())
        reach = found->second;
      if (reach) bottom = std::max(bottom.value_or(*reach), *reach);
    }
    if (bottom) bottoms.emplace(*each, *bottom);
  }
  return bottoms;
}

// The boxes among a parent's children that end no lower than the margin edges of the floats laid before them, as
// siblings or hanging out of the siblings that hold them: a box that clears floats (an empty block kept to end a
// row of them) stretches from beside them down past them, so the room it spans is theirs, and a person sees the
// floats there.
void collectClearersOfFloats(const SemanticNode& parent, const FloatBottoms& within, std::set<std::string>& names) {
  std::optional<double> floatsBottom;
  auto lowerTo = [&](double bottom) { floatsBottom = std::max(floatsBottom.value_or(bottom), bottom); };
  for (const SemanticNode& child : parent.children) {
    if (stringAttribute(child, keys::cssFloat) == nullptr) {
      if (floatsBottom && child.frame.maxY() <= *floatsBottom + kSameEdge) names.insert(findingName(child));
      if (child.isVisible == false || enclosesFloats(child)) continue;
      if (auto found = within.find(&child); found != within.end()) lowerTo(found->second);
      continue;
    }
    if (child.isVisible == false) continue;
    lowerTo(clearedEdge(child));
  }
}

// The greatest thickness of the gutter between two panes, in points.
constexpr double kGutterThickness = 8;

bool isSameEdge(double a, double b) { return std::abs(a - b) <= kSameEdge; }

// Whether the box lies flush between the two boxes along the vertical axis (stacked), spanning both of them edge to
// edge across it, and is thin along it.
bool dividesStacked(const Rect& before, const Rect& box, const Rect& after) {
  return box.height <= kGutterThickness && isSameEdge(before.maxY(), box.y) && isSameEdge(box.maxY(), after.y) &&
         isSameEdge(before.x, box.x) && isSameEdge(after.x, box.x) && isSameEdge(before.maxX(), box.maxX()) &&
         isSameEdge(after.maxX(), box.maxX());
}

Rect transposed(const Rect& rect) { return Rect{rect.y, rect.x, rect.height, rect.width}; }

// The thin boxes among a parent's children laid flush between the two siblings beside them and spanning both edge to
// edge: the gutter between two panes (a splitter the pointer drags, shown only then) is the room that keeps them
// apart, and a person sees the two panes, not a box that should hold something.
void collectGuttersBetweenPanes(const SemanticNode& parent, std::set<std::string>& names) {
  for (std::size_t k = 1; k + 1 < parent.children.size(); ++k) {
    const SemanticNode& before = parent.children[k - 1];
    const SemanticNode& after = parent.children[k + 1];
    if (before.isVisible == false || after.isVisible == false || before.frame.isEmpty() || after.frame.isEmpty())
      continue;
    const Rect& box = parent.children[k].frame;
    if (dividesStacked(before.frame, box, after.frame) ||
        dividesStacked(transposed(before.frame), transposed(box), transposed(after.frame)))
      names.insert(findingName(parent.children[k]));
  }
}

}  // namespace

SemanticNode WebEmptyContainerRule::judgedTree(const SemanticNode& root) {
  // The state is whether the node lies on the face of a box that shows itself: what it holds unshown there (the
  // heading of a tile whose words a clip hides) is part of that face, not a box of its own left empty.
  SemanticNode judged = copyTree(
      root, false,
      [](const SemanticNode& source, SemanticNode& copy, const bool& onFace) {
        if (onFace && holdsOnlyUnshownContent(source)) copy.isVisible = false;
        // What moves without end paints at other moments, whatever it shows at this one (a pulse
        // scaled to nothing, a dot faded out), and so does the box that holds it.
        const bool face = paintsItself(source);
        // A box the pointer works by its own gestures (a sortable list's empty drop zone, a drawing pad) is a
        // surface a person uses, whatever it shows.
        if (face || isTrue(source, keys::handlesPan) || isDrawnByItsListBox(source) || laysOutBlankText(source) ||
            keepsPlaceInGrid(source) ||
            holdsClosedDisclosure(source) || WebLint::isInEndlessMotion(source) ||
            std::any_of(source.children.begin(), source.children.end(), WebLint::isInEndlessMotion))
          copy.role = Role::Kind::image;
        if (std::optional<Rect> extent = extentOfUnclippedAnchor(source)) copy.frame = *extent;
        return face;
      },
      [](const SemanticNode&, const SemanticNode&, const bool& onFace) { return std::optional<bool>(onFace); });
  markHiddenTextHolders(judged);
  markTabStopHolders(judged);
  return judged;
}

std::vector<Finding> WebEmptyContainerRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  // What a page parks far outside its document (a slide overview at left: -100000px until it opens) is hidden: no
  // one sees it reserve room.
  SemanticNode judged = judgedTree(WebLint::withParkedContentHidden(root));
  // A box taken out of the flow that shows nothing reserves no room: it pushes nothing aside, and a person sees
  // the content around and above it (a deck's layer of slide backgrounds, empty until a slide asks for one).
  // Nor does one that only clears the floats before it, nor the gutter between two panes.
  std::set<std::string> reservesNoRoom;
  const FloatBottoms floatBottoms = bottomsOfFloatsWithin(judged);
  forEachInPreOrder(judged, [&](const SemanticNode& node) {
    if (isOutOfFlow(node)) reservesNoRoom.insert(findingName(node));
    collectClearersOfFloats(node, floatBottoms, reservesNoRoom);
    collectGuttersBetweenPanes(node, reservesNoRoom);
  });
  std::vector<Finding> findings = EmptyContainerRule().evaluate(judged, context);
  std::erase_if(findings, [&](const Finding& finding) { return reservesNoRoom.count(finding.nodeID) > 0; });
  return findings;
}

}  // namespace quorbelui::web
