#include "web/rules/paint_annotation.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "kernel/rules/clipped_content_rule.hpp"
#include "kernel/rules/pre_order.hpp"
#include "platform/foundation/unicode.hpp"
#include "web/rules/tree_walk.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/rules/web_paint_semantics.hpp"

namespace quorbelui::web::WebPaintSemantics {
namespace {

constexpr std::string_view kSvgMessageLead = "SVG component '";
constexpr std::string_view kSvgMessageMiddle = "' extends beyond '";
constexpr std::string_view kSvgMessageTail =
    "'. Internal vector paint clipping is unverified; this is not an independent UI layout defect.";
constexpr std::string_view kSvgSuggestion = "Inspect the rendered SVG if internal stroke or fill clipping matters.";
// How far a part may reach past its drawing's box and still be the edge of a stroke: the browser's
// bounds of a stroke grow with its joins and caps, and the clip trims them with no cut a person sees.
constexpr double kStrokeReach = 2.0;

const std::set<std::string, std::less<>>& presentationWrapperTags() {
  static const std::set<std::string, std::less<>> tags = {"div", "span", "::before", "::after"};
  return tags;
}

const std::set<std::string, std::less<>>& svgComponentTags() {
  static const std::set<std::string, std::less<>> tags = {"path",
                                                          "rect",
                                                          "circle",
                                                          "ellipse",
                                                          "line",
                                                          "polyline",
                                                          "polygon",
                                                          "g",
                                                          "defs",
                                                          "clippath",
                                                          "mask",
                                                          "pattern",
                                                          "marker",
                                                          "lineargradient",
                                                          "radialgradient",
                                                          "stop",
                                                          "filter",
                                                          "feblend",
                                                          "fecolormatrix",
                                                          "fecomponenttransfer",
                                                          "fecomposite",
                                                          "feconvolvematrix",
                                                          "fediffuselighting",
                                                          "fedisplacementmap",
                                                          "fedistantlight",
                                                          "fedropshadow",
                                                          "feflood",
                                                          "fefunca",
                                                          "fefuncb",
                                                          "fefuncg",
                                                          "fefuncr",
                                                          "fegaussianblur",
                                                          "femerge",
                                                          "femergenode",
                                                          "femorphology",
                                                          "feoffset",
                                                          "fepointlight",
                                                          "fespecularlighting",
                                                          "fespotlight",
                                                          "fetile",
                                                          "feturbulence"};
  return tags;
}

bool isInteractive(const SemanticNode& node) {
  return node.role.isInteractive() || isTrue(node, keys::isClickable) || isTrue(node, keys::isFocusable);
}

bool isMeasuredNonInteractive(const SemanticNode& node) {
  return isTrue(node, keys::interactionMeasured) && boolAttribute(node, keys::isClickable) == false &&
         boolAttribute(node, keys::isFocusable) == false;
}

bool isUnlabelled(const SemanticNode& node) {
  if (node.text && !isBlank(*node.text)) return false;
  const std::string* label = stringAttribute(node, keys::accessibilityLabel);
  return label == nullptr || isBlank(*label);
}

// What the pass knows of a node between its opening and its closing.
struct Opened {
  bool interactive = false;
  bool ancestor = false;
  bool classifiable = false;  // unlabelled and measured non-interactive
  std::string tag;
  bool clipsX = false;
  bool clipsY = false;
  // For an svg element that clips: its descendants before annotation, in pre-order, without children.
  std::vector<SemanticNode> svgDescendants;
};

bool all(const std::vector<Annotated>& children, bool Annotated::*flag) {
  return std::all_of(children.begin(), children.end(), [flag](const Annotated& child) { return child.*flag; });
}

bool isColumnGroup(const std::vector<Annotated>& children) {
  return std::all_of(children.begin(), children.end(), [](const Annotated& child) {
    const std::string* tag = stringAttribute(child.node, keys::tag);
    return tag != nullptr && *tag == "col" && child.columnDefinition;
  });
}

double overflowOn(double boxMin, double boxMax, double min, double max) { return std::max(boxMin - min, max - boxMax); }

// The parts of the drawing that reach past its clip, in pre-order, less each group that holds another of them: a
// group's box is the union of its parts', so the part that reaches past is the one to name.
std::vector<const SemanticNode*> partsPastClip(const SemanticNode& svg, const Opened& opened) {
  std::vector<const SemanticNode*> past;
  for (const SemanticNode& descendant : opened.svgDescendants) {
    if (descendant.isVisible == false || descendant.frame.isEmpty()) continue;
    const Rect& box = svg.frame;
    const Rect& frame = descendant.frame;
    double x = opened.clipsX ? overflowOn(box.x, box.maxX(), frame.x, frame.maxX()) : 0;
    double y = opened.clipsY ? overflowOn(box.y, box.maxY(), frame.y, frame.maxY()) : 0;
    if (std::max(x, y) > kStrokeReach) past.push_back(&descendant);
  }
  std::erase_if(past, [&](const SemanticNode* group) {
    const std::string inside = group->structuralPath + "/";
    return std::any_of(past.begin(), past.end(),
                       [&](const SemanticNode* part) { return part->structuralPath.starts_with(inside); });
  });
  return past;
}

void reportClippedSvgContent(const SemanticNode& svg, const Opened& opened, const LintContext& context,
                             std::vector<Finding>& findings) {
  for (const SemanticNode* part : partsPastClip(svg, opened)) {
    const SemanticNode& descendant = *part;
    if (LintContext::isSuppressed(ClippedContentRule::id, descendant)) continue;
    std::string message = std::string(kSvgMessageLead) + findingName(descendant) + std::string(kSvgMessageMiddle) +
                          findingName(svg) + std::string(kSvgMessageTail);
    if (auto finding = context.makeFinding(paintUnverifiedRule, descendant, std::move(message),
                                           std::string(kSvgSuggestion), Finding::Severity::warning))
      findings.push_back(std::move(*finding));
  }
}

// Some part of the drawing takes focus or clicks.
bool holdsControl(const std::vector<Annotated>& children) {
  bool found = false;
  for (const Annotated& child : children)
    forEachInPreOrder(child.node, [&](const SemanticNode& each) {
      found = found || each.role.isInteractive() || isTrue(each, keys::isClickable) || isTrue(each, keys::isFocusable);
    });
  return found;
}

}  // namespace

Annotated annotate(SemanticNode node, bool ancestorInteractive, const LintContext& context,
                   std::vector<Finding>& findings) {
  using Frame = FoldFrame<Opened, Annotated>;
  auto open = [&](SemanticNode& current, Frame* parent) -> std::variant<Opened, Annotated> {
    Opened opened;
    bool given = parent ? (parent->state.interactive || parent->state.ancestor) : ancestorInteractive;
    opened.interactive = isInteractive(current);
    opened.ancestor = given || isTrue(current, keys::hasInteractiveAncestor);
    opened.classifiable = isUnlabelled(current) && isMeasuredNonInteractive(current);
    if (const std::string* tag = stringAttribute(current, keys::tag)) opened.tag = *tag;
    if (opened.tag == "svg") {
      opened.clipsX = clipsOverflow(stringAttribute(current, keys::overflowX));
      opened.clipsY = clipsOverflow(stringAttribute(current, keys::overflowY));
      if (opened.clipsX || opened.clipsY)
        for (const SemanticNode& child : current.children)
          forEachInPreOrder(child, [&](const SemanticNode& each) { opened.svgDescendants.push_back(shellOf(each)); });
    }
    return opened;
  };
  auto close = [&](Frame& frame) -> Annotated {
    const Opened& opened = frame.state;
    std::vector<Annotated>& children = frame.results;
    Annotated out;
    if (opened.classifiable && frame.node.role.kind() == Role::Kind::container) {
      out.svgComponent = svgComponentTags().count(opened.tag) > 0 && all(children, &Annotated::svgComponent);
      out.presentationOnly = presentationWrapperTags().count(opened.tag) > 0 && !opened.ancestor &&
                             all(children, &Annotated::presentationOnly);
      out.columnDefinition =
          (opened.tag == "col" && children.empty()) || (opened.tag == "colgroup" && isColumnGroup(children));
    }
    frame.node.attributes.erase(std::string(keys::presentationOnly));
    if (out.presentationOnly) frame.node.attributes.insert_or_assign(std::string(keys::presentationOnly), true);
    bool decorativeSvg = opened.tag == "svg" && all(children, &Annotated::svgComponent);
    if (decorativeSvg && (opened.clipsX || opened.clipsY)) reportClippedSvgContent(frame.node, opened, context, findings);
    // An inline drawing is one painted thing, judged by its box: its lines, shapes and labels are not compared
    // with one another. One that holds a link or a control keeps its parts, which take focus and clicks.
    if (opened.tag == "svg" && !holdsControl(children)) children.clear();
    frame.node.children.reserve(children.size());
    for (Annotated& child : children) {
      if (opened.tag == "table" && child.columnDefinition) continue;
      frame.node.children.push_back(std::move(child.node));
    }
    out.node = std::move(frame.node);
    return out;
  };
  auto deliver = [](Frame& parent, Annotated&& child) { parent.results.push_back(std::move(child)); };
  return foldTree<Opened, Annotated>(std::move(node), open, close, deliver);
}

}  // namespace quorbelui::web::WebPaintSemantics
