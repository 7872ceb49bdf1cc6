#include "web/rules/overlap_measurement.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <string_view>
#include <utility>

#include "kernel/rules/content_overlap_rule.hpp"
#include "kernel/rules/pre_order.hpp"
#include "kernel/rules/sibling_overlap_rule.hpp"
#include "platform/foundation/number_text.hpp"
#include "platform/foundation/unicode.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/rules/blank_boxes.hpp"
#include "web/rules/canvas_paint.hpp"
#include "web/rules/cover_confirmation.hpp"
#include "web/rules/covered_paint.hpp"
#include "web/rules/designed_overlap.hpp"
#include "web/rules/drawing_composition.hpp"
#include "web/rules/endless_motion.hpp"
#include "web/rules/glyph_bands.hpp"
#include "web/rules/joined_strokes.hpp"
#include "web/rules/kerned_letters.hpp"
#include "web/rules/paint_order.hpp"
#include "web/rules/page_scroll_bars.hpp"
#include "web/rules/scroll_clearance.hpp"
#include "web/rules/transformed_shapes.hpp"
#include "web/rules/web_attributes.hpp"
#include "web/rules/web_paint_semantics.hpp"
#include "web/snapshot/css_geometry.hpp"

namespace quorbelui::web::WebLint {
namespace {

constexpr double kMinimumOverlap = 0.5;
constexpr double kMaximumFragmentCount = 100'000;
constexpr std::string_view kMissingInlineGeometry = "missing inline border geometry";
constexpr std::string_view kIncompleteGeometry = "incomplete measured overlap geometry";
constexpr std::string_view kStackRole = "zstack";

constexpr std::string_view kSiblingMiddle = "' overlaps sibling '";
constexpr std::string_view kCrossMiddle = "' overlaps '";
constexpr std::string_view kCrossTail = " pt across different parents";
constexpr std::string_view kSiblingSuggestion =
    "Give the siblings disjoint painted bounds or declare intentional layering.";
constexpr std::string_view kCrossSuggestion =
    "Keep content from separate branches from colliding, or declare intentional layering.";
constexpr std::string_view kConfirmedTail = " (confirmed occluded by hit-target probe).";
constexpr std::string_view kUnconfirmedTail =
    ". Not confirmed in the browser: no hit test showed the text or control of either element under the other.";
constexpr std::string_view kFontBoxTail =
    ". Normal-flow font rectangles intersect on separate measured lines; glyph paint remains unverified.";
constexpr std::string_view kFontBoxSuggestion =
    "Inspect the rendered glyphs before classifying this font-box intersection as a visual defect.";
constexpr std::string_view kPresentationTail =
    ". Presentation-layer paint is unverified; geometry alone establishes neither a functional defect nor "
    "harmlessness.";
constexpr std::string_view kPresentationSuggestion =
    "Inspect the composed paint and confirm that meaningful content remains visible and usable.";

bool isStackRole(const SemanticNode& node) { return foundation::toLowerCase(node.role.identifier()) == kStackRole; }

// Controls and images are compared whole, whatever they hold.
bool isWholeForComparison(const SemanticNode& node) {
  return node.role.isInteractive() || node.role.kind() == Role::Kind::image;
}

// A wrapper without a background of its own paints nothing where its content does not; nor does a control
// that paints no box (a link stretched across a row to make it clickable): its box is where it takes clicks,
// not where it covers what lies under it.
bool isPaintlessWrapper(const SemanticNode& node) {
  if (node.children.empty() || node.role.kind() == Role::Kind::image || node.attribute(keys::colorBackground))
    return false;
  return !isWholeForComparison(node) || !isTrue(node, keys::decorationPainted);
}

// Some visible leaf of the wrapper (a control or image taken whole, text that paints its glyphs) paints over the
// other node.
bool contentOverlaps(const SemanticNode& wrapper, const SemanticNode& other, WorkBudget& budget) {
  std::vector<const SemanticNode*> pending{&wrapper};
  while (!pending.empty()) {
    const SemanticNode* node = pending.back();
    pending.pop_back();
    if (node->isVisible == false) continue;
    if (node == &wrapper || (!node->children.empty() && !isWholeForComparison(*node))) {
      for (const SemanticNode& child : node->children) pending.push_back(&child);
      continue;
    }
    if (node->frame.isEmpty() || isTrue(*node, keys::glyphsUnpainted)) continue;
    if (std::optional<OverlapMeasurement> measured = measureOverlap(*node, other, budget); measured && !measured->fontBoxOnly)
      return true;
  }
  return false;
}

// The wrapper paints nothing over the other node: neither a box of its own (none at all, or one under the float
// that the other is) nor content where the other lies.
bool paintsNothingOver(const SemanticNode& wrapper, const SemanticNode& other, WorkBudget& budget) {
  bool boxUnder = isPaintlessWrapper(wrapper) || (!wrapper.children.empty() && paintsBoxUnderFloat(wrapper, other));
  return boxUnder && !contentOverlaps(wrapper, other, budget);
}

// Text, an image or a control of the node lies in the region. Pictures a box paints as its background are layers
// like its colour: which of two layers paints on top the geometry cannot tell.
bool showsContentIn(const SemanticNode& node, const Rect& region) {
  return showsContentWhere(node, Pictures::elements, [&](const Rect& rect) { return rect.intersects(region); });
}

// Some point at which a hit test would tell whether one of the two covers the other lies in the viewport.
bool canBeHitTested(const SemanticNode& later, const SemanticNode& earlier, const Rect& overlap, const Rect& viewport) {
  const std::vector<CoverProbe> probes = coverProbes(later, earlier, overlap);
  return std::any_of(probes.begin(), probes.end(),
                     [&](const CoverProbe& probe) { return isHitTestable(probe.point, viewport); });
}

std::string sizeText(const Rect& rect) {
  return foundation::platformDescription(rect.width) + " x " + foundation::platformDescription(rect.height);
}

// The texts of the pair whose glyphs, and the canvases whose pixels, once measured, would show whether they paint
// where the boxes overlap.
void askForPaint(const SemanticNode& later, const SemanticNode& earlier, const Rect& overlap,
                 OverlapConfirmation& confirmation) {
  for (const SemanticNode* node : {&later, &earlier}) {
    for (std::string& text : textsToMeasure(*node, overlap)) confirmation.glyphTexts.insert(std::move(text));
    for (std::string& canvas : canvasesToMeasure(*node, overlap)) confirmation.canvases.insert(std::move(canvas));
  }
}

// Reports a measured pair on L, the later node, as a defect, as unverified paint or not at all. Geometry alone is a
// warning; the pair is an error once the browser finds one element over the other's text, and no finding when it
// covers no text or control of either. Where no hit test can answer (outside the viewport, or over text the mouse
// passes through), a node that paints over the other is not covered by it.
void classify(std::string_view rule, std::string_view suggestion, const SemanticNode& later,
              const SemanticNode& earlier, bool laterPaintsOver, bool earlierPaintsOver,
              const OverlapMeasurement& measurement,
              std::string baseMessage, const LintContext& context, OverlapConfirmation& confirmation,
              std::vector<Finding>& findings) {
  std::optional<Finding> finding;
  if (isTrue(later, keys::hitTestMeasured)) {
    std::optional<bool> laterOccluded = boolAttribute(later, keys::hitTestOccluded);
    // An element is harmed by being covered only where it holds content; a strip that only paints a face, drawn under
    // a fixed menu, loses nothing, and whether the other is covered is left to the probes below. A hit test probes
    // the middle of an element's box: it tells of this pair only when that middle lies where the two overlap, for
    // elsewhere the pair's other element is not there to cover it (a chart's canvas under a transparent layer is
    // covered, at its middle, by that layer, not by the legend laid in its corner).
    auto probedInOverlap = [&](const SemanticNode& node) {
      const Rect& frame = node.frame;
      const double x = frame.x + frame.width * 0.5;
      const double y = frame.y + frame.height * 0.5;
      const Rect& overlap = measurement.rect;
      return x >= overlap.x && x <= overlap.maxX() && y >= overlap.y && y <= overlap.maxY();
    };
    bool laterHarmed = laterOccluded == true && holdsContent(later) && probedInOverlap(later);
    bool earlierHarmed = isTrue(earlier, keys::hitTestOccluded) && holdsContent(earlier) && probedInOverlap(earlier);
    // A probe of the element's box hits the neighbouring line's font box: it cannot confirm glyph paint.
    if ((laterHarmed || earlierHarmed) && !measurement.fontBoxOnly) {
      finding = context.makeFinding(rule, later, baseMessage + std::string(kConfirmedTail), std::string(suggestion),
                                    Finding::Severity::error);
      if (finding) findings.push_back(std::move(*finding));
      return;
    }
    if (laterOccluded == false && !earlierHarmed) return;
  }
  if (measurement.fontBoxOnly) {
    finding =
        context.makeFinding(WebPaintSemantics::paintUnverifiedRule, later, baseMessage + std::string(kFontBoxTail),
                            std::string(kFontBoxSuggestion), Finding::Severity::warning);
    if (finding) askForPaint(later, earlier, measurement.rect, confirmation);
  } else if (WebPaintSemantics::isPresentationOnly(later) || WebPaintSemantics::isPresentationOnly(earlier)) {
    // A box that shows only a face can hide only content that lies where it overlaps and that does not paint over
    // it: two faces over each other (stacked panels of a chart), or a strip under the links of a fixed menu, hide
    // nothing anyone reads or uses.
    if (!(showsContentIn(later, measurement.rect) && !laterPaintsOver) &&
        !(showsContentIn(earlier, measurement.rect) && !earlierPaintsOver))
      return;
    finding =
        context.makeFinding(WebPaintSemantics::paintUnverifiedRule, later, baseMessage + std::string(kPresentationTail),
                            std::string(kPresentationSuggestion), Finding::Severity::warning);
  } else {
    std::vector<CoverProbe> probes = coverProbes(later, earlier, measurement.rect);
    std::erase_if(probes, [&](const CoverProbe& probe) {
      const bool coveredPaintsOver = probe.coveredPath == later.structuralPath ? laterPaintsOver : earlierPaintsOver;
      return coveredPaintsOver && !isHitTestable(probe.point, context.viewport);
    });
    if (probes.empty() && (laterPaintsOver || !showsPointerlessText(later, measurement.rect)) &&
        (earlierPaintsOver || !showsPointerlessText(earlier, measurement.rect)))
      return;
    auto answer = confirmation.evidence.find(pairKey(later, earlier));
    if (answer != confirmation.evidence.end() && !answer->second) return;
    if (answer != confirmation.evidence.end()) {
      finding =
          context.makeFinding(rule, later, std::move(baseMessage), std::string(suggestion), Finding::Severity::error);
    } else if (measurement.outlineBoxesOnly) {
      // Only the browser can tell whether the outline covers the letters: ask it, and report nothing until it does.
      confirmation.probes.insert(confirmation.probes.end(), std::make_move_iterator(probes.begin()),
                                 std::make_move_iterator(probes.end()));
    } else {
      finding = context.makeFinding(rule, later, baseMessage + std::string(kUnconfirmedTail), std::string(suggestion),
                                    Finding::Severity::warning);
      if (finding) {
        confirmation.probes.insert(confirmation.probes.end(), std::make_move_iterator(probes.begin()),
                                   std::make_move_iterator(probes.end()));
        askForPaint(later, earlier, measurement.rect, confirmation);
      }
    }
  }
  if (finding) findings.push_back(std::move(*finding));
}

// Classifies the pair once for its two blocks of text: a pair in the same two blocks as one already reported is
// the same cause, and is classified only for the probes it asks the browser, in case a later pass settles the
// reported pair as harmless and this one has to stand on its own.
void classifyOnce(std::string_view rule, std::string_view suggestion, const SemanticNode& later,
                  const SemanticNode& earlier, bool laterPaintsOver, bool earlierPaintsOver,
                  const OverlapMeasurement& measurement,
                  std::string baseMessage, const LintContext& context, OverlapConfirmation& confirmation,
                  OverlapCauses& causes, std::vector<Finding>& findings) {
  if (causes.isReportedBlock(later, earlier)) {
    std::vector<Finding> repeated;
    classify(rule, suggestion, later, earlier, laterPaintsOver, earlierPaintsOver, measurement,
             std::move(baseMessage), context, confirmation, repeated);
    return;
  }
  const std::size_t before = findings.size();
  classify(rule, suggestion, later, earlier, laterPaintsOver, earlierPaintsOver, measurement, std::move(baseMessage),
           context, confirmation, findings);
  if (findings.size() > before) causes.addReported(later, earlier);
}

// The pairs (i, j), i < j, whose frames intersect and, with groups, lie in different groups; sorted. A sweep
// down the page compares each node only with the nodes whose vertical extent it meets, one unit a comparison.
std::vector<std::pair<std::size_t, std::size_t>> intersectingPairs(const std::vector<const SemanticNode*>& nodes,
                                                                   const std::vector<std::size_t>* groups,
                                                                   WorkBudget& budget) {
  std::vector<std::size_t> order(nodes.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::pair(nodes[a]->frame.y, a) < std::pair(nodes[b]->frame.y, b);
  });
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  std::vector<std::size_t> active;
  for (std::size_t k : order) {
    const Rect& frame = nodes[k]->frame;
    for (std::size_t at = 0; at < active.size();) {
      std::size_t other = active[at];
      if (nodes[other]->frame.maxY() <= frame.y) {
        active[at] = active.back();
        active.pop_back();
        continue;
      }
      ++at;
      budget.spend();
      if (groups && (*groups)[other] == (*groups)[k]) continue;
      if (frame.intersects(nodes[other]->frame)) pairs.emplace_back(std::min(other, k), std::max(other, k));
    }
    active.push_back(k);
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

// A rectangle a node paints in, and the part of it where its glyphs paint: the rectangle itself but for the lines
// of a text whose glyphs the browser measured.
struct PaintFragment {
  Rect box;
  Rect glyphs;
};

std::vector<Rect> measuredFragments(const SemanticNode& node, std::string_view prefix, WorkBudget& budget,
                                    bool required) {
  std::optional<double> count = numberAttribute(node, std::string(prefix) + std::string(keys::countSuffix));
  if (!count || std::trunc(*count) != *count || *count < 0 || *count > kMaximumFragmentCount) {
    if (required) throw WebBrowserError::invalidCDPResponse(std::string(kMissingInlineGeometry));
    return {};
  }
  auto total = static_cast<std::int64_t>(*count);
  budget.spend(total);
  std::vector<Rect> fragments;
  for (std::int64_t k = 0; k < total; ++k)
    if (std::optional<Rect> fragment = rectAttribute(std::string(prefix) + std::to_string(k), node.attributes))
      fragments.push_back(*fragment);
  if (static_cast<std::int64_t>(fragments.size()) < total)
    throw WebBrowserError::invalidCDPResponse(std::string(kIncompleteGeometry));
  return fragments;
}

std::vector<PaintFragment> paintFragments(const SemanticNode& node, WorkBudget& budget) {
  bool isInline = isTrue(node, keys::inlineCandidate) && !isTrue(node, keys::inlineNonHTML);
  // Left out of the capture: not compared at all rather than by a box its lines do not fill.
  if (isInline && isTrue(node, keys::inlineUnmeasured)) return {};
  const std::optional<Rect> clip = rectAttribute(keys::paintClip, node.attributes);
  // A box paints only the part of it that its clips show: a list item scrolled half out of its list, a sprite
  // sheet in its small window.
  if (!isInline && node.role.kind() != Role::Kind::text) {
    if (!clip) return {{node.frame, node.frame}};
    std::optional<Rect> shown = node.frame.intersection(*clip);
    if (!shown || shown->isEmpty()) return {};
    return {{*shown, *shown}};
  }
  std::vector<Rect> boxes = measuredFragments(node, isInline ? keys::inlineFragment : keys::textFragment, budget,
                                              isInline);
  // An inline element measured without fragments lays out no box of its own and paints nothing.
  if (isInline && boxes.empty()) return {};
  const bool measured = !boxes.empty();
  if (!measured) boxes.push_back(node.frame);
  std::vector<Rect> glyphs;
  if (!isInline) glyphs = measuredFragments(node, keys::glyphFragment, budget, false);
  if (glyphs.size() != boxes.size()) glyphs = boxes;
  std::vector<PaintFragment> fragments;
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    if (!clip) {
      fragments.push_back({boxes[k], glyphs[k]});
      continue;
    }
    // Glyphs that the clip cuts away paint nothing: their band is left empty.
    if (std::optional<Rect> inside = boxes[k].intersection(*clip))
      fragments.push_back({*inside, glyphs[k].intersection(*clip).value_or(Rect{inside->x, inside->y, 0, 0})});
  }
  return fragments;
}

// The glyph bands of two fragments meet over more than the least overlap.
bool glyphsMeet(const Rect& a, const Rect& b) {
  std::optional<Rect> common = a.intersection(b);
  return common && common->width > kMinimumOverlap && common->height > kMinimumOverlap;
}

}  // namespace

void forEachOverlappingPair(const std::vector<const SemanticNode*>& nodes, const std::vector<std::size_t>* groups,
                            WorkBudget& budget,
                            const std::function<void(std::size_t, std::size_t, const OverlapMeasurement&)>& visit) {
  if (nodes.size() < 2) return;
  for (auto [i, j] : intersectingPairs(nodes, groups, budget))
    if (std::optional<OverlapMeasurement> measured = measureOverlap(*nodes[i], *nodes[j], budget))
      visit(i, j, *measured);
}

std::vector<Rect> overlapFragments(const SemanticNode& node, WorkBudget& budget) {
  std::vector<Rect> boxes;
  for (const PaintFragment& fragment : paintFragments(node, budget)) boxes.push_back(fragment.box);
  return boxes;
}

std::vector<Rect> glyphFragments(const SemanticNode& node, WorkBudget& budget) {
  std::vector<Rect> bands;
  for (const PaintFragment& fragment : paintFragments(node, budget)) bands.push_back(fragment.glyphs);
  return bands;
}

std::optional<OverlapMeasurement> measureOverlap(const SemanticNode& a, const SemanticNode& b, WorkBudget& budget) {
  budget.spend();
  if (!a.frame.intersects(b.frame) || isTurnedAway(a) || isTurnedAway(b)) return std::nullopt;
  const std::optional<Polygon> shapeA = paintShape(a);
  const std::optional<Polygon> shapeB = paintShape(b);
  std::vector<PaintFragment> first = paintFragments(a, budget);
  std::vector<PaintFragment> second = paintFragments(b, budget);
  if (first.empty() || second.empty()) return std::nullopt;
  budget.spend(static_cast<std::int64_t>(first.size() + second.size()));

  std::vector<Rect> fragments;
  std::vector<Rect> glyphs;
  for (const std::vector<PaintFragment>* side : {&first, &second})
    for (const PaintFragment& fragment : *side) {
      fragments.push_back(fragment.box);
      glyphs.push_back(fragment.glyphs);
    }
  const std::size_t split = first.size();
  std::vector<std::size_t> sweep(fragments.size());
  std::iota(sweep.begin(), sweep.end(), 0);
  std::vector<std::size_t> expiry = sweep;
  std::sort(sweep.begin(), sweep.end(),
            [&](std::size_t x, std::size_t y) { return std::pair(fragments[x].y, x) < std::pair(fragments[y].y, y); });
  std::sort(expiry.begin(), expiry.end(), [&](std::size_t x, std::size_t y) {
    return std::pair(fragments[x].maxY(), x) < std::pair(fragments[y].maxY(), y);
  });

  std::vector<std::size_t> activeFirst;
  std::vector<std::size_t> activeSecond;
  std::size_t pointer = 0;
  std::optional<std::pair<std::size_t, Rect>> heldFontBox;
  for (std::size_t h : sweep) {
    const Rect& current = fragments[h];
    while (pointer < expiry.size() && fragments[expiry[pointer]].maxY() <= current.y) {
      std::erase(activeFirst, expiry[pointer]);
      std::erase(activeSecond, expiry[pointer]);
      ++pointer;
    }
    std::optional<std::pair<std::size_t, Rect>> paint;
    std::optional<std::pair<std::size_t, Rect>> fontBox;
    for (std::size_t r : h < split ? activeSecond : activeFirst) {
      budget.spend();
      std::optional<Rect> common = fragments[r].intersection(current);
      if (common && (shapeA || shapeB)) common = withinShapes(*common, shapeA, shapeB);
      // Lines whose glyphs the browser measured apart paint nothing on each other, whatever their font boxes do.
      if (!common || !(common->width > kMinimumOverlap) || !(common->height > kMinimumOverlap) ||
          isBetweenLines(a, b, current, fragments[r], *common) || !glyphsMeet(glyphs[h], glyphs[r]))
        continue;
      bool fontBoxOnly = WebPaintSemantics::isFontBoxOnlyOverlap(a, b, current.y, fragments[r].y) ||
                         isTightLeading(a, b, current, fragments[r], *common);
      auto& slot = fontBoxOnly ? fontBox : paint;
      if (!slot || r < slot->first) slot = std::pair(r, *common);
    }
    if (paint) return OverlapMeasurement{paint->second, false};
    if (!heldFontBox && fontBox) heldFontBox = fontBox;
    (h < split ? activeFirst : activeSecond).push_back(h);
  }
  if (heldFontBox) return OverlapMeasurement{heldFontBox->second, true};
  return std::nullopt;
}

void collectCrossParentCandidates(const SemanticNode& node, std::string parentPath, bool stacked,
                                  std::vector<CrossParentCandidate>& candidates) {
  struct Entry {
    const SemanticNode* node;
    std::string parentPath;
    bool stacked;
    bool positioned;
    std::string facePath;
  };
  std::vector<Entry> stack{{&node, std::move(parentPath), stacked, false, ""}};
  while (!stack.empty()) {
    Entry entry = std::move(stack.back());
    stack.pop_back();
    const SemanticNode& current = *entry.node;
    bool isStacked = entry.stacked || current.zIndex.has_value() || isStackRole(current);
    bool isPositioned = entry.positioned || (&current != &node && isPositionedBox(current));
    if (!current.children.empty() && !isWholeForComparison(current)) {
      const std::string& facePath = paintsAFaceOfItsOwn(current) ? current.structuralPath : entry.facePath;
      for (auto child = current.children.rbegin(); child != current.children.rend(); ++child)
        stack.push_back({&*child, current.structuralPath, isStacked, isPositioned, facePath});
      continue;
    }
    if (current.isVisible != false && !current.frame.isEmpty() && !isStacked &&
        current.role.kind() != Role::Kind::spacer)
      candidates.push_back({&current, std::move(entry.parentPath), isPositioned, std::move(entry.facePath)});
  }
}

std::vector<Finding> inspectOverlaps(const SemanticNode& root, const LintContext& context, WorkBudget& budget) {
  OverlapConfirmation confirmation;
  OverlapCauses causes;
  return inspectOverlaps(root, context, budget, confirmation, causes);
}

std::vector<Finding> inspectOverlaps(const SemanticNode& root, const LintContext& context, WorkBudget& budget,
                                     OverlapConfirmation& confirmation, OverlapCauses& causes) {
  std::vector<Finding> findings;
  const LabelTexts labels = labelTexts(root);
  const RubyPlaces rubies = rubyPlaces(root);
  const std::set<const SemanticNode*> generated = generatedContent(root);
  const ScenePlanes planes = scenePlanes(root);
  const DrawingParts drawing = drawingParts(root);
  const ScrollClearance scrolling(root);
  const PageScrollBars scrollBars(root);
  // The shapes of a drawing paint their fill and stroke without a background: they are never empty space.
  auto isEmptySpaceOfPage = [&](const SemanticNode& node) { return !drawing.count(&node) && isEmptySpace(node); };
  // A canvas whose bitmap was read paints only its painted cells: a label laid in a chart's blank margin, or a
  // transparent layer over the chart, covers nothing of it.
  auto drawsApart = [&](const SemanticNode& a, const SemanticNode& b) {
    return (holdsMeasuredCanvas(a) || holdsMeasuredCanvas(b)) && coverNothingOfEachOther(a, b, budget);
  };
  // Overlap that the page is designed with: a border seam, a label floating in its control, layers of decoration, a
  // busy indicator over content set aside, a field laid over its hint, two handles of one slider, a ruby annotation
  // over its base, the pieces of one stretched glyph, parts of something that moves without end, planes of a 3D scene
  // at their depths, a box that paints only around itself, empty space, a drawing with nothing drawn in it, the
  // composition of a drawing, content that scrolling the page brings out from under a bar fixed to the viewport, the
  // edge of a view under the scroll bar the page draws over it, a canvas that paints nothing where the other paints,
  // an empty layer or a shape that paints nothing beside content without a control, a face that text shows through;
  // and boxes that are not the shapes: the bounds of tilted content. The first node is the later one.
  auto designed = [&](const SemanticNode& a, const SemanticNode& b, const OverlapMeasurement& m,
                      DrawingMeeting meeting) {
    return isBorderSeam(m.rect) || isLabelOfControl(a, b, labels) || isLayeredDecoration(a, b) ||
           isBusyVeil(a, b) || isFieldInLayers(a, b) || isSliderOnSharedTrack(a, b) || isInFieldPadding(a, b) ||
           isRubyAnnotation(a, b, rubies) ||
           bothInEndlessMotion(a, b) || onDifferentPlanes(a, b, planes) || inOneTiltedShape(a, b) ||
           isJoinedStroke(a, b) ||
           paintsNothingWithin(a) || paintsNothingWithin(b) || isEmptySpaceOfPage(a) || isEmptySpaceOfPage(b) ||
           isEmptyDrawing(a) || isEmptyDrawing(b) || meeting == DrawingMeeting::apart ||
           scrolling.clears(a, b, m.rect) || scrollBars.clears(a, b) || drawsApart(a, b) ||
           (isEmptyLayer(a) && !holdsControl(b)) || (isEmptyLayer(b) && !holdsControl(a)) ||
           (isUnpaintedShape(a) && !holdsControl(b)) || (isUnpaintedShape(b) && !holdsControl(a)) ||
           isTranslucentFaceBeside(a, b);
  };
  if (!context.disabledRules.count(SiblingOverlapRule::id)) {
    std::vector<const SemanticNode*> parents;
    forEachInPreOrder(root, [&](const SemanticNode& node) { parents.push_back(&node); });
    for (const SemanticNode* parent : parents) {
      // The parts of one control are drawn as one.
      if (isStackRole(*parent) || parent->role.isInteractive()) continue;
      std::vector<const SemanticNode*> candidates;
      for (const SemanticNode& child : parent->children)
        if (child.isVisible != false && !child.frame.isEmpty() && !child.zIndex && !generated.count(&child))
          candidates.push_back(&child);
      forEachOverlappingPair(candidates, nullptr, budget,
                             [&](std::size_t i, std::size_t j, const OverlapMeasurement& m) {
                               const SemanticNode& later = *candidates[j];
                               const SemanticNode& earlier = *candidates[i];
                               if (LintContext::isSuppressed(SiblingOverlapRule::id, later)) return;
                               const DrawingMeeting meeting = drawingMeeting(later, earlier, drawing, budget);
                               if (designed(later, earlier, m, meeting)) return;
                               // Letters kerned into their neighbours meet glyph beside glyph; so does what
                               // they hold.
                               if (isKerned(later, earlier, m.rect, budget)) {
                                 causes.add(later, earlier);
                                 return;
                               }
                               if (paintsNothingOver(later, earlier, budget) ||
                                   paintsNothingOver(earlier, later, budget) ||
                                   coverNothingOfEachOther(later, earlier, budget)) {
                                 // Neither covers anything of the other: one paints nothing where the other
                                 // lies, or only faces meet (a box pulled into the padding of its neighbour).
                                 // Controls are compared whole across parents as well; what a control was found
                                 // to paint nothing over is settled for the content of the pair.
                                 if (later.role.isInteractive() || earlier.role.isInteractive())
                                   causes.add(later, earlier);
                                 return;
                               }
                               if (causes.isKnown(later, earlier)) return;
                               causes.add(later, earlier);
                               OverlapMeasurement measured = m;
                               measured.outlineBoxesOnly = meeting == DrawingMeeting::byOutlineBoxes;
                               std::string message = "'" + findingName(later) + std::string(kSiblingMiddle) +
                                                     findingName(earlier) + "' by " + sizeText(m.rect) + " pt";
                               classifyOnce(SiblingOverlapRule::id, kSiblingSuggestion, later, earlier,
                                            drawing.count(&later) || paintsOverEarlierSibling(later, earlier),
                                            paintsOverLaterSibling(earlier, later), measured, std::move(message),
                                            context, confirmation, causes, findings);
                             });
    }
  }
  if (!context.disabledRules.count(ContentOverlapRule::id)) {
    std::vector<CrossParentCandidate> candidates;
    collectCrossParentCandidates(root, "", false, candidates);
    std::vector<const SemanticNode*> nodes;
    std::vector<std::size_t> groups;
    std::vector<bool> positioned;
    std::vector<std::string_view> faces;
    std::map<std::string_view, std::size_t> groupOfPath;
    for (const CrossParentCandidate& candidate : candidates) {
      if (generated.count(candidate.node)) continue;
      nodes.push_back(candidate.node);
      positioned.push_back(candidate.positioned);
      faces.push_back(candidate.facePath);
      groups.push_back(groupOfPath.try_emplace(candidate.parentPath, groupOfPath.size()).first->second);
    }
    forEachOverlappingPair(nodes, &groups, budget, [&](std::size_t i, std::size_t j, const OverlapMeasurement& m) {
      const SemanticNode& later = *nodes[j];
      const SemanticNode& earlier = *nodes[i];
      if (LintContext::isSuppressed(ContentOverlapRule::id, later) || causes.isKnown(later, earlier)) return;
      const DrawingMeeting meeting = drawingMeeting(later, earlier, drawing, budget);
      if (designed(later, earlier, m, meeting)) return;
      causes.add(later, earlier);
      // What each of the two shows stays apart: their boxes overlap where neither paints over the other. A face that
      // an ancestor of one paints, the other not lying on it too, may paint over the other (a fixed bar under its
      // links, over stray text): where the browser can answer, it does. A hit test says only which box takes the
      // click, and the box of a link laid on the same face as the text beside it covers none of that text.
      auto onFaceOfItsOwn = [&](std::size_t k, const SemanticNode& other) {
        return !faces[k].empty() && !isWithinPath(other.structuralPath, faces[k]);
      };
      if (paintApart(later, earlier, budget) &&
          (!(onFaceOfItsOwn(j, earlier) || onFaceOfItsOwn(i, later)) ||
           !canBeHitTested(later, earlier, m.rect, context.viewport)))
        return;
      OverlapMeasurement measured = m;
      measured.outlineBoxesOnly = meeting == DrawingMeeting::byOutlineBoxes;
      std::string message = "'" + findingName(later) + std::string(kCrossMiddle) + findingName(earlier) + "' by " +
                            sizeText(m.rect) + std::string(kCrossTail);
      // What is positioned paints over what lies in normal flow, whatever their order in the document.
      classifyOnce(ContentOverlapRule::id, kCrossSuggestion, later, earlier, false, positioned[i] && !positioned[j],
                   measured, std::move(message), context, confirmation, causes, findings);
    });
  }
  return findings;
}

}  // namespace quorbelui::web::WebLint
