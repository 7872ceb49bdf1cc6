#include "web/rules/web_zero_size_rule.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "kernel/rules/pre_order.hpp"
#include "web/rules/endless_motion.hpp"
#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/text_trimming.hpp"

namespace quorbelui::web {
namespace {

// What a page shows behind boxes that paint no background of their own.
constexpr std::string_view kPageBackground = "#ffffff";
// The least height of a line of text anyone can read, in points: a font of a pixel or so.
constexpr double kReadableLineHeight = 1.0;

bool isBlank(const std::string& text) { return trimmedWhitespace(text).empty(); }

// A control Tab stops at that leads away from its page (an empty link to another document).
bool isEmptyTabStopLeadingElsewhere(const SemanticNode& node) {
  return isTrue(node, keys::isFocusable) && !isTrue(node, keys::skippedByTab) && !isTrue(node, keys::leadsWithinPage);
}

// A background of its own that differs from the one behind it.
bool paintsOwnBackground(const SemanticNode& node, const std::string& behind) {
  const std::string* background = stringAttribute(node, keys::colorBackground);
  return background != nullptr && *background != behind;
}

// A control in a line of text with nothing in it at all (no content, no name, no paint of its own: the anchor
// generated documentation writes at the start of each code line) is as wide as its content, none; giving it room
// would show nothing. It takes the height of a line only when the line holds other content: an empty control
// alone on its line has no height either, and there something is missing (a placeholder a widget script did not
// fill). A control whose own background or border shows its face is still squeezed, and so is an empty link to
// another page that Tab stops at: the keyboard lands on nothing there, and the link's name and face are missing.
bool isEmptyInlineTarget(const SemanticNode& node, const std::string& behind) {
  return node.children.empty() && isTrue(node, keys::inlineCandidate) && node.frame.height > 0 &&
         (!node.text || isBlank(*node.text)) && !paintsOwnBackground(node, behind) &&
         !isTrue(node, keys::decorationPainted) && !isEmptyTabStopLeadingElsewhere(node);
}

// Text laid out in a font of no size or of a size far below readable (font: 0/0, font-size: 0.1px: the way a box keeps
// a glyph or a word for readers while it draws its own picture, a colour swatch or a chevron) has lines less than a
// point tall or no extent at all, and paints nothing a person can read: it is hidden, not short of room. Text that
// lacks room keeps the height of its line.
bool isUnreadablySmallText(const SemanticNode& node) {
  return node.role.kind() == Role::Kind::text && node.frame.height < kReadableLineHeight;
}

// Nothing inside the node is shown but text set too small to read.
bool showsNoContent(const SemanticNode& node) {
  bool shows = false;
  forEachInPreOrder(node, [&](const SemanticNode& each) {
    shows = shows || (&each != &node && each.isVisible != false && !isUnreadablySmallText(each));
  });
  return !shows;
}

// An empty link named for readers that leads to a place on its own page (the "skip navigation" link a generated
// document opens its bars with, a "back to top" link whose words are set in a font of no size until the page has
// scrolled) is there to be heard and followed, by a reader or from Tab: it has nothing to show at any size. An empty
// link that leads elsewhere, or that no reader hears a name for, is a control whose face is missing (a share button's
// placeholder that its script did not fill).
bool isSkipLink(const SemanticNode& node) {
  const bool named = (node.text && !isBlank(*node.text)) || !isBlank(textContent(node));
  return isTrue(node, keys::leadsWithinPage) && showsNoContent(node) && named && !paintsAFaceOfItsOwn(node);
}

// A box that holds nothing but link targets and id anchors (the holder of a page's "#bottom" and "#end") is set to
// mark places, not to show anything: its own border or background gives it no face it lacks room for.
// A mark with a background or border of its own is a face squeezed with its holder (a list item painted as a swatch).
bool holdsOnlyPlaceMarks(const SemanticNode& node) {
  return !node.role.isInteractive() && !node.children.empty() &&
         std::all_of(node.children.begin(), node.children.end(),
                     [](const SemanticNode& child) { return marksOnlyAPlace(child) && !paintsAFaceOfItsOwn(child); });
}

// An empty box that loses nothing by its size: it anchors content painted around it (a control so is clicked on
// what it shows, as a link around a floated logo; a group of any role, as a navigation bar's list collapsed around
// its floated items), or it has nothing to show at any size (no control, image, painted box or text that is not
// blank and paints glyphs, as the empty link targets and id anchors of generated documentation, the white space
// between highlighted tokens, placeholders as white as the page, a badge's count set in a font of no size to
// leave a dot, and an empty table of contents: the name a landmark is given for readers paints no glyph, only
// text does). An empty mark withdrawn from readers and from Tab shows nothing and serves no one at any size
// (the anchor alone on a blank code line), and so does the box that holds only such marks.
bool losesNothing(const SemanticNode& node, const std::string& behind) {
  if (!node.frame.isEmpty() || node.role.kind() == Role::Kind::image) return false;
  if (holdsOnlyPlaceMarks(node)) return true;
  bool anchors = false;
  bool shows = false;
  forEachInPreOrder(node, [&](const SemanticNode& each) {
    if (each.isVisible == false || isUnreadablySmallText(each) || isUnusedEmptyMark(each)) return;
    anchors = anchors || (&each != &node && !each.frame.isEmpty());
    shows = shows || each.role.isInteractive() || each.role.kind() == Role::Kind::image ||
            paintsOwnBackground(each, behind) || isTrue(each, keys::decorationPainted) ||
            (each.role.kind() == Role::Kind::text && each.text && !isBlank(*each.text) && !paintsNoGlyphs(each));
  });
  if (node.role.isInteractive())
    return anchors || isEmptyInlineTarget(node, behind) || isUnusedEmptyMark(node) || isSkipLink(node);
  return anchors || !shows;
}

// How far apart two edges may lie and still meet, in points: a hairline (a fill set at -1px under its bar's edge).
constexpr double kEdgeSlack = 1.0;

bool near(double a, double b) { return std::abs(a - b) <= kEdgeSlack; }

// Along which axis the box has no extent while it has some across: a share of a bar laid along that axis.
enum class Along { none, x, y };

Along emptyAxis(const Rect& frame) {
  if (frame.width == 0 && frame.height > 0) return Along::x;
  if (frame.height == 0 && frame.width > 0) return Along::y;
  return Along::none;
}

// The other box has the same extent across the axis, in the same place.
bool spansAcross(const Rect& share, const Rect& other, Along along) {
  return along == Along::x ? near(share.y, other.y) && near(share.maxY(), other.maxY())
                           : near(share.x, other.x) && near(share.maxX(), other.maxX());
}

// The sibling continues the share along the axis: it ends where the share starts or starts where it ends.
bool continues(const Rect& share, const Rect& sibling, Along along) {
  return along == Along::x ? near(sibling.maxX(), share.x) || near(sibling.x, share.maxX())
                           : near(sibling.maxY(), share.y) || near(sibling.y, share.maxY());
}

// A box holding nothing shown (a control's name for readers, hidden, at most) that paints a face, sized to nothing
// along a bar while it keeps the bar's thickness (the uncovered part of a coverage bar at 100%, a slider's filled range
// at its minimum, a segment of a stacked bar whose value is nought): the value it shows is nothing, by design. It spans
// the inside of the bar that holds it at one of its ends, where a fill starts, or it sits end to end with a sibling
// share of the same thickness. An empty face squeezed to nothing anywhere else still counts.
bool isEmptyShareOfABar(const SemanticNode& node, const SemanticNode* parent) {
  const Along along = emptyAxis(node.frame);
  if (parent == nullptr || along == Along::none || holdsAnythingShown(node) || (node.text && !isBlank(*node.text)) ||
      !paintsAFaceOfItsOwn(node))
    return false;
  const Rect inside = rectAttribute(keys::contentBox, parent->attributes).value_or(parent->frame);
  // The bar itself keeps its length: a list squeezed to nothing with its items lacks room.
  const bool barShows = along == Along::x ? inside.width > kEdgeSlack : inside.height > kEdgeSlack;
  const bool atAnEnd = along == Along::x ? near(node.frame.x, inside.x) || near(node.frame.x, inside.maxX())
                                         : near(node.frame.y, inside.y) || near(node.frame.y, inside.maxY());
  if (barShows && atAnEnd && spansAcross(node.frame, inside, along)) return true;
  return std::any_of(parent->children.begin(), parent->children.end(), [&](const SemanticNode& sibling) {
    return &sibling != &node && sibling.isVisible != false && emptyAxis(sibling.frame) == Along::none &&
           !sibling.frame.isEmpty() && spansAcross(node.frame, sibling.frame, along) &&
           continues(node.frame, sibling.frame, along);
  });
}

// A run of a control's text that has no advance while other words of the control show (a link's brackets set in a
// font that gives them no width, which the page draws again with ::before and ::after around a code name): a text's
// width is its glyphs' advance, which no box narrows, and the control shows its name. A control whose only words have
// no width still counts.
bool isRunWithoutAdvanceInAControl(const SemanticNode& node, const SemanticNode* parent) {
  if (parent == nullptr || !parent->role.isInteractive() || node.role.kind() != Role::Kind::text ||
      node.frame.width > 0)
    return false;
  bool others = false;
  forEachInPreOrder(*parent, [&](const SemanticNode& each) {
    others = others || (&each != &node && each.role.kind() == Role::Kind::text && each.isVisible != false &&
                        each.text && !isBlank(*each.text) && each.frame.width > 0 &&
                        each.frame.height >= kReadableLineHeight);
  });
  return others;
}

// What a node is judged against: the background behind it (the nearest one an ancestor paints) and its parent.
struct Surroundings {
  std::string behind;
  const SemanticNode* parent = nullptr;
};

}  // namespace

SemanticNode WebZeroSizeRule::judgedTree(const SemanticNode& root) {
  return copyTree(
      root, Surroundings{std::string(kPageBackground), nullptr},
      [](const SemanticNode& source, SemanticNode& copy, const Surroundings& around) {
        // A box the layout sized but a transform turns edge-on or away (a progress bar's fill scaled to
        // nothing at the start) shows no face by design; it does not lack a size.
        if (losesNothing(source, around.behind) || isGeneratedContent(source) || WebLint::isInEndlessMotion(source) ||
            isTrue(source, keys::turnedAway) || isUnreadablySmallText(source) ||
            isEmptyShareOfABar(source, around.parent) || isRunWithoutAdvanceInAControl(source, around.parent))
          copy.role = Role::Kind::spacer;
        const std::string* own = stringAttribute(source, keys::colorBackground);
        return Surroundings{own ? *own : around.behind, nullptr};
      },
      [](const SemanticNode& parent, const SemanticNode&, const Surroundings& forChildren) {
        return std::optional<Surroundings>(Surroundings{forChildren.behind, &parent});
      });
}

std::vector<Finding> WebZeroSizeRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  return ZeroSizeRule().evaluate(judgedTree(root), context);
}

}  // namespace quorbelui::web
