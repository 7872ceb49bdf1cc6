#include "web/rules/web_clipping_rule.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/number_text.hpp"
#include "web/rules/blank_boxes.hpp"
#include "web/rules/endless_motion.hpp"
#include "web/rules/glyph_bands.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/rules/web_paint_semantics.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/snapshot/snapshot_readers.hpp"

namespace quorbelui::web {
namespace {

using WebPaintSemantics::Boundary;
using WebPaintSemantics::Clip;

constexpr double kTolerance = 0.5;
// Glyphs are cut when their line box passes the clip by more than this, and on the block axis by more than a tenth
// of the line too: the font box holds room above and below the ink.
constexpr double kInkTolerance = 1.0;
constexpr double kInkLineShare = 0.1;
// Measured ink needs no room for blank: more than half a pixel of it past the edge loses a column of a glyph's
// pixels (the right side of a final 8's bowls), which a close look sees.
constexpr double kMeasuredInkTolerance = 0.5;
// The page lays boxes out in 64ths of a pixel: less than half of one past the tolerance is noise of measuring the ink
// as shares of an advance that the canvas and the layout round apart, not a cut.
constexpr double kLayoutSlack = 1.0 / 128;
// Controls that draw their whole box: a cut box is a cut control, whatever text it holds.
constexpr std::array<std::string_view, 4> kBoxControlTags = {"button", "input", "select", "textarea"};
constexpr std::string_view kMessageMiddle = "' extends ";
constexpr std::string_view kMessageTail = " pt outside the CSS clipping bounds of '";
constexpr std::string_view kConfirmedTail = " (confirmed occluded by hit-target probe).";
constexpr std::string_view kUncutTail = ". Only its box is cut: it holds no text or control that the clip cuts.";
constexpr std::string_view kPresentationTail =
    ". Presentation-layer paint is unverified; geometry alone establishes neither a functional defect nor "
    "harmlessness.";
constexpr std::string_view kSuggestion = "Keep the content inside the clipped axis or make that axis scrollable.";
constexpr std::string_view kPresentationSuggestion =
    "Inspect the composed paint and confirm that meaningful content remains visible and usable.";

struct ClipAncestor {
  const SemanticNode* node;
  bool x;
  bool y;
};

struct ScrollBoundary {
  Boundary boundary;
  std::vector<ClipAncestor> ancestors;
};

struct Entry {
  const SemanticNode* node;
  const SemanticNode* parent;
  std::vector<ClipAncestor> ancestors;
  const AttributeValue* parentFrame;
  bool inFixed;
  std::vector<ScrollBoundary> scrollBoundaries;
  // The clips already judged on an ancestor: what they cut inside it is the same cause.
  std::vector<const SemanticNode*> judgedClips;
};

// What a clip does to the node's text (its measured lines) and controls: it holds none, leaves them whole, or cuts
// them.
enum class Ink { none, uncut, cut };

double axisAmount(double ancestorMin, double ancestorMax, double min, double max) {
  return std::max(ancestorMin - min, max - ancestorMax);
}

void escapeScrollBoundaries(const SemanticNode& node, Entry& entry) {
  for (std::size_t i = 0; i < entry.scrollBoundaries.size(); ++i) {
    if (!entry.scrollBoundaries[i].boundary.isEscaped(node)) continue;
    std::vector<ClipAncestor> ancestors = entry.scrollBoundaries[i].ancestors;
    std::set<std::string_view> savedPaths;
    for (const ClipAncestor& saved : ancestors) savedPaths.insert(saved.node->structuralPath);
    for (const ClipAncestor& current : entry.ancestors)
      if (!savedPaths.count(current.node->structuralPath)) ancestors.push_back(current);
    entry.ancestors = std::move(ancestors);
    entry.scrollBoundaries.erase(entry.scrollBoundaries.begin() + static_cast<std::ptrdiff_t>(i),
                                 entry.scrollBoundaries.end());
    return;
  }
}

// The clip shows none of the box: it lies wholly beyond an edge on a clipping axis.
bool showsNoneOf(const ClipAncestor& ancestor, const Rect& n) {
  const Rect& a = ancestor.node->frame;
  return (ancestor.x && (n.maxX() <= a.x || n.x >= a.maxX())) || (ancestor.y && (n.maxY() <= a.y || n.y >= a.maxY()));
}

double overflowAmount(const ClipAncestor& ancestor, const Rect& n) {
  const Rect& a = ancestor.node->frame;
  double x = ancestor.x ? axisAmount(a.x, a.maxX(), n.x, n.maxX()) : 0;
  double y = ancestor.y ? axisAmount(a.y, a.maxY(), n.y, n.maxY()) : 0;
  return std::max(x, y);
}

// An element without text or children, measured neither clickable nor focusable: whatever it
// paints is background.
bool isEmptyBox(const SemanticNode& node) {
  return node.children.empty() && node.role.kind() == Role::Kind::container && !node.text &&
         isTrue(node, keys::interactionMeasured) && boolAttribute(node, keys::isClickable) == false &&
         boolAttribute(node, keys::isFocusable) == false;
}

// How far the box passes each edge of the clip (left, top, right, bottom), on its clipping axes.
std::array<double, 4> passedEdges(const ClipAncestor& ancestor, const Rect& n) {
  const Rect& a = ancestor.node->frame;
  return {ancestor.x ? a.x - n.x : 0, ancestor.y ? a.y - n.y : 0, ancestor.x ? n.maxX() - a.maxX() : 0,
          ancestor.y ? n.maxY() - a.maxY() : 0};
}

// A wrapper without a background of its own whose visible content stays inside the clip on the edges the wrapper
// passes: only its empty box (a grid row's negative gutter, say) lies beyond them, and nothing it paints is cut
// there. Content past another edge (the next slide of a strip that runs past the clip's far end) is cut by the clip
// apart from the wrapper, and judged on its own.
bool cutsOnlyEmptyBox(const SemanticNode& node, const ClipAncestor& ancestor) {
  if (node.children.empty() || node.role.isInteractive() || node.attribute(keys::colorBackground)) return false;
  const std::array<double, 4> passed = passedEdges(ancestor, node.frame);
  auto passesWhereTheWrapperDoes = [&](const Rect& frame) {
    const std::array<double, 4> own = passedEdges(ancestor, frame);
    for (std::size_t edge = 0; edge < own.size(); ++edge)
      if (passed[edge] > kTolerance && own[edge] > kTolerance) return true;
    return false;
  };
  bool cut = false;
  std::vector<const SemanticNode*> pending{&node};
  while (!pending.empty() && !cut) {
    const SemanticNode* current = pending.back();
    pending.pop_back();
    if (current->isVisible == false || (current != &node && isEmptyBox(*current))) continue;
    if (current != &node && (current->children.empty() || current->role.isInteractive()))
      cut = !current->frame.isEmpty() && passesWhereTheWrapperDoes(current->frame);
    else
      for (const SemanticNode& child : current->children) pending.push_back(&child);
  }
  return !cut;
}

// The ink lies across the clip's edge: partly inside and past the edge by more than the tolerance of its axis. Ink
// wholly outside is hidden, not cut.
bool passesClip(const ClipAncestor& ancestor, const Rect& ink, double inlineTolerance, double blockTolerance) {
  if (showsNoneOf(ancestor, ink)) return false;
  const Rect& a = ancestor.node->frame;
  bool x = ancestor.x && axisAmount(a.x, a.maxX(), ink.x, ink.maxX()) > inlineTolerance + kLayoutSlack;
  bool y = ancestor.y && axisAmount(a.y, a.maxY(), ink.y, ink.maxY()) > blockTolerance + kLayoutSlack;
  return x || y;
}

// A control that is a run of text (a link, a scripted span): what it shows is its text, and its padding may pass a
// clip with nothing cut. Form controls draw their whole box.
bool showsOnlyText(const SemanticNode& control) {
  const std::string* tag = stringAttribute(control, keys::tag);
  if (tag && std::find(kBoxControlTags.begin(), kBoxControlTags.end(), *tag) != kBoxControlTags.end()) return false;
  bool text = false;
  std::vector<const SemanticNode*> pending{&control};
  while (!pending.empty()) {
    const SemanticNode* current = pending.back();
    pending.pop_back();
    if (current->isVisible == false) continue;
    Role::Kind kind = current->role.kind();
    if (kind == Role::Kind::text) {
      text = text || !(current->text && isBlank(*current->text));
      continue;
    }
    // An image or a nested control inside is drawn by its box.
    if (current != &control && kind != Role::Kind::container) return false;
    for (const SemanticNode& child : current->children) pending.push_back(&child);
  }
  return text;
}

// The text's line fragments as painted: a block that ends cut lines in an ellipsis paints none of its text past
// its own edges on the inline axis, and shows the reader by the ellipsis that the text goes on.
std::vector<Rect> paintedLines(const SemanticNode& text) {
  std::vector<Rect> lines = textLineFragments(text);
  std::optional<Rect> block = rectAttribute(keys::ellipsisBox, text.attributes);
  if (!block) return lines;
  for (Rect& line : lines) {
    double x = std::max(line.x, block->x);
    line.width = std::max(0.0, std::min(line.maxX(), block->maxX()) - x);
    line.x = x;
  }
  return lines;
}

// The clip that the boxes between the node and its content put on that content: an in-flow descendant paints
// only inside the overflow clips of the node and of its ancestors below the node (a scroll area's rows scrolled
// out of its own view are scrolled away, not cut by a clip further out). A positioned descendant may escape them.
// The part of the page a box lets its content paint in: its own box on the axes on which it hides or scrolls its
// overflow, everything elsewhere.
Clip viewOf(const SemanticNode& box) {
  auto confines = [&](std::string_view key) {
    const std::string* overflow = stringAttribute(box, key);
    return WebPaintSemantics::clipsOverflow(overflow) || WebPaintSemantics::scrollsOverflow(overflow);
  };
  Clip view;
  if (confines(keys::overflowX)) {
    view.minX = box.frame.x;
    view.maxX = box.frame.maxX();
  }
  if (confines(keys::overflowY)) {
    view.minY = box.frame.y;
    view.maxY = box.frame.maxY();
  }
  return view;
}

Clip innerClipOf(const SemanticNode& current, const Clip& carried) {
  const std::string* position = stringAttribute(current, keys::position);
  if (position && (*position == "absolute" || *position == "fixed")) return Clip{};
  return carried;
}

// Whether the clip cuts text or a control of the node, by their measured fragments rather than the node's box.
Ink inkCut(const SemanticNode& node, const ClipAncestor& ancestor) {
  Ink ink = Ink::none;
  std::vector<std::pair<const SemanticNode*, Clip>> pending{{&node, Clip{}}};
  while (!pending.empty()) {
    auto [current, carried] = pending.back();
    pending.pop_back();
    if (current->isVisible == false || current->role.kind() == Role::Kind::spacer) continue;
    Clip inner = innerClipOf(*current, carried);
    std::vector<Rect> fragments;
    double inlineTolerance = kInkTolerance;
    if (current->role.kind() == Role::Kind::text) {
      // Where the page measured a line's ink, that is what the clip cuts, not the blank of the glyphs' advance.
      std::optional<Rect> measured = WebLint::inkOfLine(*current);
      fragments = measured ? std::vector<Rect>{*measured} : paintedLines(*current);
      if (measured) inlineTolerance = kMeasuredInkTolerance;
    } else if (current->role.isInteractive() && !showsOnlyText(*current)) {
      fragments = {current->frame};
    } else {
      Clip below = Clip::intersection(inner, viewOf(*current));
      for (const SemanticNode& child : current->children) pending.emplace_back(&child, below);
      continue;
    }
    for (const Rect& whole : fragments) {
      std::optional<Rect> fragment = inner.clamp(whole);
      if (!fragment || fragment->isEmpty()) continue;
      ink = Ink::uncut;
      if (passesClip(ancestor, *fragment, inlineTolerance, std::max(kInkTolerance, whole.height * kInkLineShare)))
        return Ink::cut;
    }
  }
  return ink;
}

// Content a person reads or uses: text, the glyphs of generated content (an icon font's), images and controls.
bool isContent(const SemanticNode& node) {
  Role::Kind kind = node.role.kind();
  return kind == Role::Kind::text || kind == Role::Kind::image || node.role.isInteractive() ||
         node.attribute(std::string(keys::textFragment) + std::string(keys::countSuffix));
}

// The clip shows none of what the node holds, only the edge of its box: all its content lies beyond the clip's
// edge, as the half of a sliding strip that the clip does not show at the moment.
bool showsOnlyItsBox(const SemanticNode& node, const ClipAncestor& ancestor) {
  bool holds = false;
  std::vector<const SemanticNode*> pending;
  for (const SemanticNode& child : node.children) pending.push_back(&child);
  while (!pending.empty()) {
    const SemanticNode* current = pending.back();
    pending.pop_back();
    if (isContent(*current)) {
      if (current->frame.isEmpty()) continue;
      if (!showsNoneOf(ancestor, current->frame)) return false;
      holds = true;
      continue;
    }
    for (const SemanticNode& child : current->children) pending.push_back(&child);
  }
  return holds;
}

// A picture: an image, or a box without content that paints an image of its own (a background image, a border).
bool isPicture(const SemanticNode& node) {
  return node.role.kind() == Role::Kind::image ||
         (node.children.empty() && !node.text && node.role.kind() == Role::Kind::container &&
          isTrue(node, keys::decorationPainted));
}

// A picture larger than its clip on a clipping axis and placed to start before the clip's start edge there: the clip
// is a window that shows the one part of it the page means to show (an icon of a sprite sheet, a panned strip). A
// picture that starts at the clip's start and runs past its end is a picture cut short.
bool isShownThroughWindow(const SemanticNode& node, const ClipAncestor& ancestor) {
  if (!isPicture(node)) return false;
  const Rect& a = ancestor.node->frame;
  const Rect& n = node.frame;
  return (ancestor.x && n.width > a.width && a.x - n.x > kTolerance) ||
         (ancestor.y && n.height > a.height && a.y - n.y > kTolerance);
}

// A scroller that its own negative margins pull back inside the clip on every side it passes (margin-bottom: -30px
// with padding-bottom: 30px): the author slid its edge, where its own scrollbar shows, under the frame on purpose,
// and what it holds is reached by scrolling.
bool tucksItsEdgeUnderClip(const SemanticNode& node, const ClipAncestor& ancestor) {
  if (!rectAttribute(keys::scrollBounds, node.attributes)) return false;
  const std::array<double, 4> passed = passedEdges(ancestor, node.frame);
  const std::array<std::string_view, 4> margins = {keys::marginLeft, keys::marginTop, keys::marginRight,
                                                   keys::marginBottom};
  for (std::size_t side = 0; side < passed.size(); ++side)
    if (passed[side] > kTolerance && passed[side] > kTolerance - numberAttribute(node, margins[side]).value_or(0))
      return false;
  return true;
}

// A scroller of which the clip hides only its scroll bars: the view it scrolls its content in (its box less its bars)
// lies within the clip, and only the strips of the bars pass it (a scroll area made wider than its wrapper by the
// width of its bar, so that the wrapper hides the browser's bar and the page draws its own). What it holds is
// reached by scrolling that view.
bool hidesOnlyItsScrollBars(const SemanticNode& node, const ClipAncestor& ancestor) {
  std::optional<Rect> view = rectAttribute(keys::scrollViewport, node.attributes);
  if (!view || !rectAttribute(keys::scrollBounds, node.attributes)) return false;
  const std::array<double, 4> passed = passedEdges(ancestor, *view);
  return std::all_of(passed.begin(), passed.end(), [](double each) { return each <= kTolerance; });
}

// A cut is an error where it takes content from a person: text, a picture, a control. A box that only paints a face
// (a grid line running under a chart's border, an icon shape cut to its outline) is cut by design as often as not.
Finding::Severity cutSeverity(const SemanticNode& node) {
  return WebLint::holdsContent(node) ? Finding::Severity::error : Finding::Severity::warning;
}

// The clip trims a picture the node's subtree paints (an image, a background picture). A box that shows only faces
// (colours, gradients, borders) cut by a clip loses no content: an icon's shape cut to its outline, a panel running
// under a chart's border.
bool trimsPicture(const SemanticNode& node, const ClipAncestor& ancestor) {
  return WebLint::showsContentWhere(node, WebLint::Pictures::withBackgrounds, [&](const Rect& rect) {
    return overflowAmount(ancestor, rect) > kTolerance && !showsNoneOf(ancestor, rect);
  });
}

// The clip ancestor the node was judged against, if any; findings are appended.
const SemanticNode* judge(const SemanticNode& node, const SemanticNode* parent,
                          const std::vector<ClipAncestor>& ancestors,
                          const std::vector<const SemanticNode*>& judgedClips, const LintContext& context,
                          std::vector<Finding>& findings) {
  // What moves without end is cut at one moment and not at the next.
  if (node.isVisible == false || node.frame.isEmpty() || node.role.kind() == Role::Kind::spacer ||
      WebLint::isInEndlessMotion(node))
    return nullptr;
  const Rect& n = node.frame;
  for (const ClipAncestor& ancestor : ancestors) {
    // A clip that shows none of the node hides it rather than cuts it: text moved out by a negative indent for
    // image replacement, a slide parked beside its stage.
    if (showsNoneOf(ancestor, n)) return nullptr;
    double amount = overflowAmount(ancestor, n);
    if (!(amount > kTolerance)) continue;
    if (std::find(judgedClips.begin(), judgedClips.end(), ancestor.node) != judgedClips.end()) return nullptr;
    if (cutsOnlyEmptyBox(node, ancestor)) return nullptr;
    // A picture scaled to cover its box is cropped to the box by design (a backdrop sliding behind its window):
    // cutting the box crops it further and takes nothing a person reads or uses.
    if (isTrue(node, keys::paintsOnlyCoverPicture) && !WebLint::holdsContent(node)) return ancestor.node;
    // The background of a grid column that lies in its row's gutter, where the row cuts nothing.
    if (isEmptyBox(node) && parent && parent != ancestor.node && cutsOnlyEmptyBox(*parent, ancestor) &&
        overflowAmount(ancestor, parent->frame) >= amount)
      return nullptr;
    if (LintContext::isSuppressed(ClippedContentRule::id, node)) return ancestor.node;
    std::string message = "'" + findingName(node) + std::string(kMessageMiddle) +
                          foundation::platformDescription(amount) + std::string(kMessageTail) +
                          findingName(*ancestor.node) + "'";
    std::optional<Finding> finding;
    std::optional<bool> occluded = boolAttribute(node, keys::hitTestOccluded);
    if (isTrue(node, keys::hitTestMeasured) && occluded == true)
      finding = context.makeFinding(ClippedContentRule::id, node, message + std::string(kConfirmedTail),
                                    std::string(kSuggestion), cutSeverity(node));
    else if ((isTrue(node, keys::hitTestMeasured) && occluded == false) || isShownThroughWindow(node, ancestor) ||
             tucksItsEdgeUnderClip(node, ancestor) || hidesOnlyItsScrollBars(node, ancestor))
      return ancestor.node;
    else if (WebPaintSemantics::isPresentationOnly(node)) {
      if (!trimsPicture(node, ancestor)) return ancestor.node;
      finding =
          context.makeFinding(WebPaintSemantics::paintUnverifiedRule, node, message + std::string(kPresentationTail),
                              std::string(kPresentationSuggestion), Finding::Severity::warning);
    } else if (Ink ink = inkCut(node, ancestor); ink == Ink::cut)
      finding = context.makeFinding(ClippedContentRule::id, node, std::move(message), std::string(kSuggestion),
                                    cutSeverity(node));
    else if (ink == Ink::none && !showsOnlyItsBox(node, ancestor))
      finding = context.makeFinding(ClippedContentRule::id, node, message + std::string(kUncutTail),
                                    std::string(kSuggestion), Finding::Severity::warning);
    if (finding) findings.push_back(std::move(*finding));
    return ancestor.node;
  }
  return nullptr;
}

// A box that hides its overflow and that the page pans itself, by drag or by wheel (a drag-to-scroll area, a pan
// and zoom viewer, a swiped carousel): it or the content it holds listens for the wheel or for a press of its own.
// A click handler pans nothing.
bool isPannedByPage(const SemanticNode& node) {
  if (isTrue(node, keys::handlesPan)) return true;
  return std::any_of(node.children.begin(), node.children.end(),
                     [](const SemanticNode& child) { return isTrue(child, keys::handlesPan); });
}

// The axes on which the node scrolls its content: those on which it lets the reader scroll; those on which it
// hides its overflow but the page has scrolled it (a side menu its script scrolled to the open item, which the wheel
// scrolls on); and those on which the page pans it and its content reaches past it. What its edges cross there is
// reached by scrolling, not cut.
// The bounds of what the node holds that has extent and shows: what a view clipped without a scroll area
// (overflow: clip) would scroll to if it could.
std::optional<Rect> extentOfContent(const SemanticNode& node) {
  std::optional<Rect> bounds;
  forEachInPreOrder(node, [&](const SemanticNode& each) {
    if (&each == &node || each.isVisible == false || each.frame.isEmpty()) return;
    bounds = bounds ? unionFragment(*bounds, each.frame) : each.frame;
  });
  return bounds;
}

std::pair<bool, bool> scrollingAxes(const SemanticNode& node) {
  if (rectAttribute(keys::scrollBounds, node.attributes))
    return {WebPaintSemantics::scrollsOverflow(stringAttribute(node, keys::overflowX)),
            WebPaintSemantics::scrollsOverflow(stringAttribute(node, keys::overflowY))};
  std::optional<Rect> area = rectAttribute(keys::hiddenScrollBounds, node.attributes);
  // A view clipped without a scroll area that the page pans itself (a slider's frame set to overflow: clip, its
  // strip moved by a transform) scrolls its content by the page's own gestures all the same.
  if (!area && isPannedByPage(node)) area = extentOfContent(node);
  if (!area) return {false, false};
  bool scrolledX = area->x < node.frame.x - kTolerance;
  bool scrolledY = area->y < node.frame.y - kTolerance;
  if (!isPannedByPage(node)) return {scrolledX, scrolledY};
  return {scrolledX || area->width > node.frame.width + kTolerance,
          scrolledY || area->height > node.frame.height + kTolerance};
}

}  // namespace

std::vector<Finding> WebClippingRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  std::vector<Finding> findings;
  std::vector<Entry> stack;
  stack.push_back({&root, nullptr, {}, nullptr, false, {}, {}});
  while (!stack.empty()) {
    Entry entry = std::move(stack.back());
    stack.pop_back();
    const SemanticNode& node = *entry.node;
    const AttributeValue* frameValue = node.attribute(keys::frame);
    bool sameFrame = frameValue == nullptr || entry.parentFrame == nullptr ? frameValue == entry.parentFrame
                                                                           : *frameValue == *entry.parentFrame;
    bool reset = !sameFrame || WebPaintSemantics::resetsAsFixed(node, entry.inFixed);
    if (reset) {
      entry.ancestors.clear();
      entry.scrollBoundaries.clear();
    } else {
      escapeScrollBoundaries(node, entry);
      std::erase_if(entry.ancestors,
                    [&](const ClipAncestor& ancestor) { return Boundary(Clip{}, *ancestor.node).isEscaped(node); });
    }
    std::vector<const SemanticNode*> judgedClips = reset ? std::vector<const SemanticNode*>{} : entry.judgedClips;
    if (const SemanticNode* clip = judge(node, entry.parent, entry.ancestors, judgedClips, context, findings))
      judgedClips.push_back(clip);

    std::vector<ClipAncestor> forChildren = entry.ancestors;
    auto [scrollsX, scrollsY] = scrollingAxes(node);
    if (scrollsX || scrollsY) {
      entry.scrollBoundaries.push_back({Boundary(Clip::of(node.frame), node), entry.ancestors});
      for (ClipAncestor& ancestor : forChildren) {
        ancestor.x = ancestor.x && !scrollsX;
        ancestor.y = ancestor.y && !scrollsY;
      }
    }
    if (node.isVisible != false) {
      bool x = WebPaintSemantics::clipsOverflow(stringAttribute(node, keys::overflowX)) && !scrollsX;
      bool y = WebPaintSemantics::clipsOverflow(stringAttribute(node, keys::overflowY)) && !scrollsY;
      if (x || y) forChildren.push_back({&node, x, y});
    }
    bool childrenInFixed = (sameFrame && entry.inFixed) || boolAttribute(node, keys::fixedContainer).value_or(false);
    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child)
      stack.push_back({&*child, &node, forChildren, frameValue, childrenInFixed, entry.scrollBoundaries, judgedClips});
  }
  return findings;
}

}  // namespace quorbelui::web
