#include "web/rules/web_arrangement_rules.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kernel/lint/alignment_edge.hpp"
#include "platform/foundation/number_text.hpp"
#include "web/rules/endless_motion.hpp"
#include "web/rules/line_frame.hpp"
#include "web/rules/spacing_separators.hpp"
#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/rules/web_paint_semantics.hpp"

namespace quorbelui::web {
namespace {

constexpr double kCoincidence = 0.5;

// An element laid out as words of a line of text (a link or code in a paragraph, display inline):
// where it sits follows the line breaking, not a layout.
bool flowsInText(const SemanticNode& node) { return isTrue(node, keys::inlineCandidate); }

// Generated and inline content, and what moves without end (it has no resting place to compare).
bool takesNoPartInSpacing(const SemanticNode& node) {
  return isGeneratedContent(node) || WebPaintSemantics::isInlineContent(node) || WebLint::isInEndlessMotion(node);
}

// A box laid on a line like a word that paints no face of its own (an icon button's slot in a toolbar that wraps):
// the line places it and lines up its baseline with its neighbours', its height follows what it holds, and no one
// sees its edges, only what it holds.
bool isUnseenBoxOfALine(const SemanticNode& node) {
  return isTrue(node, keys::atomicInline) && !paintsAFaceOfItsOwn(node);
}

// A box that holds nothing shown, says nothing and paints no face of its own (a spacer one point tall in a
// banner): no one sees where it is, so no one sees it out of line.
bool isUnseenEmptyBox(const SemanticNode& node) {
  return isGroupingBox(node) && !holdsAnythingShown(node) && !paintsAFaceOfItsOwn(node) &&
         !(node.text && !isBlank(*node.text));
}

// A box laid on a line beside words of that line ("title for rename: " and its field): the words before it place
// it, and it lines up with nothing by design.
bool isSetInLineOfText(const SemanticNode& node, const SemanticNode* parent) {
  if (parent == nullptr || !isTrue(node, keys::atomicInline)) return false;
  return std::any_of(parent->children.begin(), parent->children.end(), [&](const SemanticNode& sibling) {
    if (sibling.role.kind() != Role::Kind::text || sibling.isVisible == false || !sibling.text ||
        isBlank(*sibling.text))
      return false;
    std::vector<Rect> lines = textLineFragments(sibling);
    return std::any_of(lines.begin(), lines.end(), [&](const Rect& line) { return sharesLine(line, node.frame); });
  });
}

// Rules, boxes no one sees, layers placed out of the flow on purpose (a badge on its icon) and parts of a 3D scene
// (placed at depths of their own), besides.
// A shape or a line of text of a drawing: the drawing places it by its own coordinates (the lines of a graph node's
// label, each set from its own anchor), not the page's layout by its margins.
bool isPartOfADrawing(const std::string* tag) {
  static const std::set<std::string, std::less<>> parts = {"text", "tspan", "g", "path", "polygon", "polyline",
                                                          "ellipse", "circle", "line", "use"};
  return tag != nullptr && parts.count(*tag) > 0;
}

bool takesNoPartInAlignment(const SemanticNode& node, const SemanticNode* parent) {
  const std::string* tag = stringAttribute(node, keys::tag);
  return takesNoPartInSpacing(node) || flowsInText(node) || isUnseenBoxOfALine(node) || isUnseenEmptyBox(node) ||
         isSetInLineOfText(node, parent) || (tag != nullptr && *tag == "hr") || isOutOfFlow(node) ||
         isTrue(node, keys::inScene) || isPartOfADrawing(tag);
}

// The tree with every node that `leave(node, parent)` names turned into a spacer.
template <typename Leave>
SemanticNode withSpacers(const SemanticNode& root, Leave&& leave) {
  return copyTree(
      root, static_cast<const SemanticNode*>(nullptr),
      [&](const SemanticNode& source, SemanticNode& copy, const SemanticNode* const& parent) {
        if (leave(source, parent)) copy.role = Role::Kind::spacer;
        return &source;
      },
      [](const SemanticNode&, const SemanticNode&, const SemanticNode* const& parent) {
        return std::optional<const SemanticNode*>(parent);
      });
}

// Everything inside a preformatted block becomes a spacer: its lines are lines of text, set apart by their line
// height and by the blank lines between them, not items laid out to keep a rhythm.
SemanticNode withLinesOfPreformattedText(const SemanticNode& root) {
  return copyTree(
      root, false,
      [](const SemanticNode& source, SemanticNode& copy, const bool& inside) {
        if (inside) copy.role = Role::Kind::spacer;
        return inside || hasTag(source, "pre");
      },
      [](const SemanticNode&, const SemanticNode&, const bool& inside) { return std::optional<bool>(inside); });
}

// The two node names a finding's message quotes first: the reported node and its reference.
std::pair<std::string, std::string> quotedNames(const std::string& message) {
  std::size_t a = message.find('\'');
  std::size_t b = a == std::string::npos ? a : message.find('\'', a + 1);
  std::size_t c = b == std::string::npos ? b : message.find('\'', b + 1);
  std::size_t d = c == std::string::npos ? c : message.find('\'', c + 1);
  if (d == std::string::npos) return {};
  return {message.substr(a + 1, b - a - 1), message.substr(c + 1, d - c - 1)};
}

// Each node by the name a message quotes it by, with its parent (none for the root).
struct NamedNode {
  const SemanticNode* node;
  const SemanticNode* parent;
};
void addByName(const SemanticNode& node, const SemanticNode* parent, std::map<std::string, NamedNode>& nodes) {
  nodes.emplace(node.id.empty() ? node.structuralPath : node.id, NamedNode{&node, parent});
  for (const SemanticNode& child : node.children) addByName(child, &node, nodes);
}

// A heading, or a block that begins with one (a page header holding its title and actions).
bool leadsWithHeading(const SemanticNode& node) {
  for (const SemanticNode* at = &node;; at = &at->children.front()) {
    const std::string* tag = stringAttribute(*at, keys::tag);
    if (tag != nullptr && tag->size() == 2 && (*tag)[0] == 'h' && (*tag)[1] >= '1' && (*tag)[1] <= '6') return true;
    if (at->children.empty()) return false;
  }
}

// Both lack the attribute, or both have it alike.
bool agreeOn(const SemanticNode& a, const SemanticNode& b, std::string_view key) {
  const std::string* valueA = stringAttribute(a, key);
  const std::string* valueB = stringAttribute(b, key);
  return valueA == nullptr || valueB == nullptr || *valueA == *valueB;
}

// Siblings of one kind: the same role and, where both have one, the same tag and input type. A check box
// and a radio button are different controls: the browser draws a square beside a circle and gives each
// margins of its own, so a pixel between them is not a miss.
bool sameKind(const SemanticNode& a, const SemanticNode& b) {
  return a.role.kind() == b.role.kind() && agreeOn(a, b, keys::tag) && agreeOn(a, b, keys::inputType);
}

// Where a box places itself beside its siblings: its float side, and its margins towards them.
std::string placementText(const SemanticNode& node, std::string_view before, std::string_view after) {
  const std::string* side = stringAttribute(node, keys::cssFloat);
  return (side != nullptr ? *side : std::string("none")) + " " +
         foundation::formatNumber(numberAttribute(node, before).value_or(0)) + " " +
         foundation::formatNumber(numberAttribute(node, after).value_or(0));
}

// A box whose flow holds blocks (an item of paragraphs or with a code block) is set out by their margins; one that
// holds only lines of text sits as tight as its lines. The two hold content of different kinds.
bool holdsBlocks(const SemanticNode& node) { return isTrue(node, keys::holdsBlockContent); }
bool holdContentAlike(const SemanticNode& a, const SemanticNode& b) { return holdsBlocks(a) == holdsBlocks(b); }

// The kind of the gap between neighbours of one kind: their tag, role and the kind of content they hold, and how
// each places itself towards the other (float side, and the margins that face each other across the gap, collapsed
// with their children's where CSS collapses them). Each kind keeps a rhythm of its own: the margins between
// paragraphs say nothing of those between sections, items of paragraphs stand as far apart as their paragraphs'
// margins ask while one-line items sit tight, a block that begins with a heading or ends with a code block stands
// apart by its children's margins, and an item floated to the far side stands apart, all by design. Two like items
// placed alike that still sit at another distance are the fault.
std::string gapKind(const SemanticNode& previous, const SemanticNode& next) {
  const std::string* tag = stringAttribute(previous, keys::tag);
  return (tag != nullptr ? *tag : std::string()) + " " + std::string(previous.role.identifier()) +
         (holdsBlocks(previous) ? " blocks" : " lines") + " | " +
         placementText(previous, keys::marginBottom, keys::marginRight) + " | " +
         placementText(next, keys::marginTop, keys::marginLeft);
}

// Neighbours of one kind that hold content alike keep one rhythm, unless they are words of running text (the line
// breaking places them); the space under a heading that content follows is the heading's own. Words of text stay
// members: they take room in the column, and the gaps beside them join no rhythm.
bool keepsOneRhythm(const SemanticNode& previous, const SemanticNode& next) {
  return sameKind(previous, next) && holdContentAlike(previous, next) && !flowsInText(previous) &&
         !flowsInText(next) && (!leadsWithHeading(previous) || leadsWithHeading(next));
}

// The two ranges share more than the coincidence tolerance.
bool shareSpan(double minA, double maxA, double minB, double maxB) {
  return std::min(maxA, maxB) - std::max(minA, minB) > kCoincidence;
}

// Where the layout puts the edge of a box: its border edge moved out by its own margin on that side.
double placedEdgeValue(AlignmentEdge edge, const SemanticNode& node) {
  const double border = alignmentEdgeValue(edge, node.frame);
  switch (edge) {
    case AlignmentEdge::leading: return border - numberAttribute(node, keys::marginLeft).value_or(0);
    case AlignmentEdge::trailing: return border + numberAttribute(node, keys::marginRight).value_or(0);
    case AlignmentEdge::top: return border - numberAttribute(node, keys::marginTop).value_or(0);
    case AlignmentEdge::bottom: return border + numberAttribute(node, keys::marginBottom).value_or(0);
  }
  return border;
}

// Both are laid on lines like words, or both floated to one side (a term and its value floated along each line of a
// list): each starts where the widths before it on its line end.
bool placedAlongLinesAlike(const SemanticNode& a, const SemanticNode& b) {
  if (isTrue(a, keys::atomicInline) && isTrue(b, keys::atomicInline)) return true;
  const std::string* sideA = stringAttribute(a, keys::cssFloat);
  const std::string* sideB = stringAttribute(b, keys::cssFloat);
  return sideA != nullptr && sideB != nullptr && *sideA == *sideB;
}

// Boxes laid on lines like words or floated along them (buttons of a line that wraps, a row of small buttons over a
// row of large ones, values after terms of different widths): each starts where the widths before it on its line
// end, so two on different lines stand in one column only when they are alike in width (tiles of a wrapping grid);
// boxes of other widths meet near one edge by chance.
bool inColumnByChance(const SemanticNode& a, const SemanticNode& b) {
  return placedAlongLinesAlike(a, b) && !shareSpan(a.frame.y, a.frame.maxY(), b.frame.y, b.frame.maxY()) &&
         std::abs(a.frame.width - b.frame.width) > kCoincidence;
}

// An edge of a candidate is meant to line up with the same edge of an earlier sibling of its kind
// in one row (top and bottom: the two share a stretch of height) or one column (leading and
// trailing: they share a stretch of width), and only where the two are placed differently: with
// the opposite edge in line, by their borders or by their margins (two cells set at the top of one
// row, one inset by its own margin), the difference is one of size (a bar whose height is data, a
// title box as wide as its text, a cell as tall as its content).
bool meantToLineUp(const SemanticNode& candidate, const SemanticNode& earlier, AlignmentEdge edge) {
  if (!sameKind(candidate, earlier)) return false;
  const Rect& a = candidate.frame;
  const Rect& b = earlier.frame;
  const bool vertical = edge == AlignmentEdge::top || edge == AlignmentEdge::bottom;
  if (vertical ? !shareSpan(a.y, a.maxY(), b.y, b.maxY()) : !shareSpan(a.x, a.maxX(), b.x, b.maxX())) return false;
  if (!vertical && inColumnByChance(candidate, earlier)) return false;
  AlignmentEdge opposite = edge == AlignmentEdge::leading ? AlignmentEdge::trailing
                           : edge == AlignmentEdge::trailing ? AlignmentEdge::leading
                           : edge == AlignmentEdge::top     ? AlignmentEdge::bottom
                                                            : AlignmentEdge::top;
  auto inLine = [](double u, double v) { return std::abs(u - v) <= kCoincidence; };
  return !inLine(alignmentEdgeValue(opposite, a), alignmentEdgeValue(opposite, b)) &&
         !inLine(placedEdgeValue(opposite, candidate), placedEdgeValue(opposite, earlier));
}

// The edge a finding's message names after the reported node's name.
std::optional<AlignmentEdge> reportedEdge(const std::string& message, const std::string& name) {
  const std::size_t at = name.size() + std::string_view("'' misses ").size();
  const std::size_t end = message.find(' ', at);
  if (at >= message.size() || end == std::string::npos) return std::nullopt;
  return alignmentEdgeFromName(std::string_view(message).substr(at, end - at));
}

std::string_view marginKey(AlignmentEdge edge) {
  switch (edge) {
    case AlignmentEdge::leading: return keys::marginLeft;
    case AlignmentEdge::trailing: return keys::marginRight;
    case AlignmentEdge::top: return keys::marginTop;
    case AlignmentEdge::bottom: return keys::marginBottom;
  }
  return keys::marginTop;
}

// A box pulled by a negative margin of its own to lie flush with its parent's outer edge (a toggle strip laid over
// the border of its sidebar): it is set on that edge, not in line with the content inside the parent's border.
bool pulledOntoParentEdge(const SemanticNode& node, const SemanticNode* parent, AlignmentEdge edge) {
  return parent != nullptr && numberAttribute(node, marginKey(edge)).value_or(0) < 0 &&
         std::abs(alignmentEdgeValue(edge, node.frame) - alignmentEdgeValue(edge, parent->frame)) <= kCoincidence;
}

bool isVerticalEdge(const std::string& message) {
  return message.find(" misses top alignment") != std::string::npos ||
         message.find(" misses bottom alignment") != std::string::npos;
}

// Two boxes that share neither a band of height nor one of width sit diagonally apart (controls on two lines of
// running text, sorted along the lines): neither is beside or above the other, so no gap lies between them.
bool sitBesideOrAbove(const SemanticNode& a, const SemanticNode& b) {
  return shareSpan(a.frame.y, a.frame.maxY(), b.frame.y, b.frame.maxY()) ||
         shareSpan(a.frame.x, a.frame.maxX(), b.frame.x, b.frame.maxX());
}

// The findings `keep(node, reference, node's parent, message, node's name)` keeps, of those whose quoted nodes are
// found.
template <typename Keep>
std::vector<Finding> kept(std::vector<Finding> findings, const SemanticNode& root, Keep&& keep) {
  std::map<std::string, NamedNode> nodes;
  addByName(root, nullptr, nodes);
  std::erase_if(findings, [&](const Finding& finding) {
    auto [name, other] = quotedNames(finding.message);
    auto a = nodes.find(name);
    auto b = nodes.find(other);
    return a != nodes.end() && b != nodes.end() &&
           !keep(*a->second.node, *b->second.node, a->second.parent, finding.message, name);
  });
  return findings;
}

}  // namespace

SemanticNode WebMisalignmentRule::judgedTree(const SemanticNode& root) {
  return withSpacers(root, takesNoPartInAlignment);
}

std::vector<Finding> WebMisalignmentRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  const SemanticNode judged = judgedTree(root);
  return kept(MisalignmentRule(meantToLineUp).evaluate(judged, context), judged,
              [](const SemanticNode& a, const SemanticNode& b, const SemanticNode* parent, const std::string& message,
                 const std::string& name) {
                double centres = isVerticalEdge(message) ? (a.frame.y + a.frame.maxY()) - (b.frame.y + b.frame.maxY())
                                                         : (a.frame.x + a.frame.maxX()) - (b.frame.x + b.frame.maxX());
                if (std::abs(centres) / 2 <= kCoincidence) return false;
                std::optional<AlignmentEdge> edge = reportedEdge(message, name);
                return !(edge && (pulledOntoParentEdge(a, parent, *edge) || pulledOntoParentEdge(b, parent, *edge)));
              });
}

std::vector<Finding> WebInconsistentSpacingRule::evaluate(const SemanticNode& root, const LintContext& context) const {
  // A rule stays a member: it separates groups, and the gaps beside it join no rhythm. So does an
  // empty block that keeps space between its neighbours.
  const SemanticNode judged = withLinesOfPreformattedText(
      withSpacers(root, [](const SemanticNode& node, const SemanticNode*) { return takesNoPartInSpacing(node); }));
  const SpacingSeparators separators(judged);
  // A box placed out of the flow stands where its own offsets put it (an event at its date on a time axis): the gap
  // beside it is the difference of two places, not a spacing the layout keeps.
  auto comparable = [&](const SemanticNode& previous, const SemanticNode& next) {
    return keepsOneRhythm(previous, next) && sitBesideOrAbove(previous, next) && !isOutOfFlow(previous) &&
           !isOutOfFlow(next) && !separators.separate(previous, next);
  };
  return InconsistentSpacingRule(comparable, gapKind).evaluate(judged, context);
}

}  // namespace quorbelui::web
