#include "web/rules/overlap_measurement.hpp"

#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "web/devtools/web_browser_error.hpp"
#include "web/tests/rules/confirmed_overlaps.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web::WebLint {
namespace {
namespace QUORBELUI_TEST_UNIT {

using quorbelui::testing::withZIndex;
using testing::element;
using testing::measuredText;
using testing::page;
using testing::withAttributes;
using testing::withRect;

SemanticNode box(std::string id, Rect frame, std::vector<SemanticNode> children = {}) {
  return element(std::move(id), Role::Kind::container, frame, 2, "div", std::move(children));
}
// A button whose label fills it.
SemanticNode button(std::string id, Rect frame) {
  SemanticNode label = withRect(withAttributes(element("", Role::Kind::text, frame, 4, "#text"),
                                               {{"web.textFragmentCount", 1.0}}),
                                "web.textFragment0", frame);
  return element(std::move(id), Role::Kind::button, frame, 3, "button", {std::move(label)});
}

// An inline link measured as the given border fragments, its text on the same lines.
SemanticNode link(std::string id, Rect frame, const std::vector<Rect>& fragments) {
  SemanticNode text = withAttributes(element("", Role::Kind::text, frame, 4, "#text"),
                                     {{"web.textFragmentCount", static_cast<double>(fragments.size())}});
  SemanticNode node = withAttributes(
      element(std::move(id), Role::Kind::container, frame, 3, "a"),
      {{"web.inlineCandidate", true}, {"web.inlineFragmentCount", static_cast<double>(fragments.size())}});
  for (std::size_t k = 0; k < fragments.size(); ++k) {
    node = withRect(std::move(node), "web.inlineFragment" + std::to_string(k), fragments[k]);
    text = withRect(std::move(text), "web.textFragment" + std::to_string(k), fragments[k]);
  }
  node.children.push_back(std::move(text));
  return node;
}

std::vector<Finding> inspected(std::vector<SemanticNode> content, std::int64_t units = 1'000'000) {
  LintContext context;
  return testing::inspectConfirmed(page({box("", {0, 0, 390, 844}, std::move(content))}), context, units);
}

TEST(OverlapMeasurementTest, ReportsOverlappingSiblingsOnceOnTheLaterOne) {
  std::vector<Finding> findings = inspected({button("web/1", {0, 0, 50, 50}), button("web/2", {40, 30, 50, 50})});
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].rule, "sibling-overlap");
  EXPECT_EQ(findings[0].nodeID, "web/2");
  EXPECT_EQ(findings[0].message, "'web/2' overlaps sibling 'web/1' by 10.0 x 20.0 pt");
  EXPECT_EQ(findings[0].suggestion, "Give the siblings disjoint painted bounds or declare intentional layering.");

  EXPECT_TRUE(inspected({button("web/1", {0, 0, 50, 50}), button("web/2", {49.5, 0, 50, 50})}).empty());
  EXPECT_TRUE(inspected({withZIndex(button("web/1", {0, 0, 50, 50}), 1), button("web/2", {40, 30, 50, 50})}).empty());
  SemanticNode stack = element("", Role::custom("ZStack"), {0, 0, 200, 200}, 2, "div");
  stack.children = {button("web/1", {0, 0, 50, 50}), button("web/2", {40, 30, 50, 50})};
  EXPECT_TRUE(inspected({stack}).empty()) << "a zstack's children are compared neither as siblings nor across parents";
}

TEST(OverlapMeasurementTest, ComparesLeavesUnderDifferentParents) {
  std::vector<Finding> findings = inspected({box("web/a", {0, 0, 100, 40}, {button("web/1", {0, 0, 60, 40})}),
                                             box("web/b", {0, 100, 100, 40}, {button("web/2", {50, 20, 60, 40})})});
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].rule, "content-overlap");
  EXPECT_EQ(findings[0].message, "'web/2' overlaps 'web/1' by 10.0 x 20.0 pt across different parents");
}

// A document 390 x 844 in view, `height` tall, holding a menu of two buttons and a bar fixed to the viewport.
std::vector<Finding> underFixedBar(double height, Rect bar, Rect firstItem, Rect secondItem) {
  SemanticNode menu = box("web/menu", {0, 0, 390, 844}, {button("web/1", firstItem), button("web/2", secondItem)});
  SemanticNode fixed = withAttributes(box("web/bar", bar), {{"web.position", "fixed"}});
  SemanticNode document = withRect(withRect(box("", {0, 0, 390, height}, {std::move(menu), std::move(fixed)}),
                                            "web.documentBounds", {0, 0, 390, height}),
                                   "web.documentViewport", {0, 0, 390, 844});
  LintContext context;
  return testing::inspectConfirmed(page({std::move(document)}), context, 1'000'000);
}

TEST(OverlapMeasurementTest, ContentThatScrollingBringsOutFromUnderAFixedBarIsNotCovered) {
  const Rect bottomBar{0, 804, 390, 40};
  EXPECT_TRUE(underFixedBar(3000, bottomBar, {0, 0, 390, 40}, {0, 790, 390, 40}).empty());
  // Kept: a page that cannot scroll, and a top bar over the first item, which no scroll brings below it.
  for (double height : {844.0, 600.0})
    EXPECT_EQ(underFixedBar(height, bottomBar, {0, 0, 390, 40}, {0, 790, 390, 40}).size(), 1u) << height;
  std::vector<Finding> topBar = underFixedBar(3000, {0, 0, 390, 50}, {0, 10, 390, 40}, {0, 400, 390, 40});
  ASSERT_EQ(topBar.size(), 1u);
  EXPECT_EQ(topBar[0].nodeID, "web/bar");
}

TEST(OverlapMeasurementTest, AFloatLiesOverTheBoxOfTheBlockInFlowBesideIt) {
  // A heading with a background across the row, its text at the left; a floated "source" link at the right.
  auto heading = [](Rect text, std::string position = "static") {
    return withAttributes(box("web/h", {0, 0, 380, 30}, {measuredText("web/t", text)}),
                          {{"color.background", "#ffffff"}, {"web.position", std::move(position)}});
  };
  SemanticNode source = box("web/f", {320, 0, 60, 30}, {button("web/s", {330, 5, 40, 20})});
  SemanticNode floated = withAttributes(source, {{"web.float", "right"}});
  EXPECT_TRUE(inspected({floated, heading({0, 5, 200, 20})}).empty());
  EXPECT_TRUE(inspected({heading({0, 5, 200, 20}), floated}).empty()) << "whatever their order in the document";

  struct Kept {
    const char* name;
    SemanticNode side;
    SemanticNode block;
  };
  const Kept kept[] = {
      {"its text runs under the float", floated, heading({0, 5, 350, 20})},
      {"a positioned block paints over the float", floated, heading({0, 5, 200, 20}, "relative")},
      {"a box in flow that is no float", source, heading({0, 5, 200, 20})},
  };
  for (const Kept& c : kept) EXPECT_EQ(inspected({c.side, c.block}).size(), 1u) << c.name;
}

TEST(OverlapMeasurementTest, InlineElementsAreComparedByTheirMeasuredFragments) {
  // Two links wrapped over two lines: their boxes meet, their fragments do not.
  SemanticNode first = link("web/1", {0, 0, 300, 40}, {{200, 0, 100, 20}, {0, 20, 50, 20}});
  SemanticNode second = link("web/2", {0, 20, 300, 40}, {{60, 20, 240, 20}, {0, 40, 30, 20}});
  EXPECT_TRUE(inspected({first, second}).empty());

  SemanticNode crossing = link("web/2", {0, 20, 300, 40}, {{40, 20, 240, 20}});
  std::vector<Finding> findings = inspected({first, crossing});
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].message, "'web/2' overlaps sibling 'web/1' by 10.0 x 20.0 pt");

  SemanticNode unmeasured =
      withAttributes(element("web/3", Role::Kind::container, {0, 0, 80, 20}, 3, "a"), {{"web.inlineCandidate", true}});
  try {
    inspected({unmeasured, button("web/4", {10, 0, 80, 20})});
    ADD_FAILURE() << "an inline element without fragments was measured";
  } catch (const WebBrowserError& error) {
    EXPECT_EQ(std::string(error.what()), "invalid CDP response: missing inline border geometry");
  }
  SemanticNode partial =
      withAttributes(link("web/3", {0, 0, 80, 20}, {{0, 0, 80, 20}}), {{"web.inlineFragmentCount", 2.0}});
  EXPECT_THROW(inspected({partial, button("web/4", {10, 0, 80, 20})}), WebBrowserError);
  SemanticNode boxless = withAttributes(element("web/6", Role::Kind::container, {10, 0, 80, 20}, 3, "span"),
                                        {{"web.inlineCandidate", true}, {"web.inlineFragmentCount", 0.0}});
  EXPECT_TRUE(inspected({boxless, button("web/4", {10, 0, 80, 20})}).empty())
      << "an inline element measured without fragments paints nothing";
  SemanticNode text = element("web/5", Role::Kind::text, {0, 0, 80, 20}, 3, "#text");
  EXPECT_EQ(inspected({text, button("web/4", {10, 0, 80, 20})}).size(), 1u) << "text without fragments is its frame";
}

TEST(OverlapMeasurementTest, FontBoxesOfSeparateLinesAreUnverifiedPaint) {
  Attributes fontBox = {{"web.fontBoxOnly", true}, {"web.inlineFormattingContext", "ifc"}};
  SemanticNode upper = withAttributes(element("web/1", Role::Kind::text, {0, 0, 100, 22}, 3, "#text"), fontBox);
  SemanticNode lower = withAttributes(element("web/2", Role::Kind::text, {0, 18, 100, 22}, 3, "#text"), fontBox);
  std::vector<Finding> findings = inspected({upper, lower});
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].rule, "web-paint-unverified");
  EXPECT_EQ(findings[0].severity, Finding::Severity::warning);
  EXPECT_EQ(findings[0].message,
            "'web/2' overlaps sibling 'web/1' by 100.0 x 4.0 pt. Normal-flow font rectangles intersect on separate "
            "measured lines; glyph paint remains unverified.");
}

TEST(OverlapMeasurementTest, HitTestsAndPresentationOnlyPaintClassifyTheOverlap) {
  struct Classification {
    Attributes earlier;
    Attributes later;
    std::optional<std::string> rule;
    std::string tail;
    // The later button's box; by default the overlap holds both buttons' middles, where their hit tests probe.
    Rect laterFrame = {20, 20, 50, 50};
  };
  const std::string confirmed = " (confirmed occluded by hit-target probe).";
  const Classification cases[] = {
      {{}, {{"web.hitTestMeasured", true}, {"web.hitTestOccluded", false}}, std::nullopt, ""},
      {{{"web.hitTestOccluded", true}, {"web.presentationOnly", true}},
       {{"web.hitTestMeasured", true}, {"web.hitTestOccluded", false}},
       "sibling-overlap",
       confirmed},
      {{}, {{"web.hitTestMeasured", true}, {"web.hitTestOccluded", true}}, "sibling-overlap", confirmed},
      {{{"web.presentationOnly", true}},
       {},
       "web-paint-unverified",
       ". Presentation-layer paint is unverified; geometry alone establishes neither a functional defect nor "
       "harmlessness."},
      {{}, {{"web.hitTestMeasured", false}}, "sibling-overlap", ""},
      // Middles outside the overlap: what covers them there is not the other button.
      {{{"web.hitTestOccluded", true}, {"web.presentationOnly", true}},
       {{"web.hitTestMeasured", true}, {"web.hitTestOccluded", false}},
       std::nullopt,
       "",
       {40, 30, 50, 50}},
      // ... the later's probes decide (here they find it covered).
      {{}, {{"web.hitTestMeasured", true}, {"web.hitTestOccluded", true}}, "sibling-overlap", "", {40, 30, 50, 50}},
  };
  for (const Classification& c : cases) {
    std::vector<Finding> findings = inspected({withAttributes(button("web/1", {0, 0, 50, 50}), c.earlier),
                                               withAttributes(button("web/2", c.laterFrame), c.later)});
    if (!c.rule) {
      EXPECT_TRUE(findings.empty());
      continue;
    }
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].rule, *c.rule);
    const std::string size = c.laterFrame.x == 20 ? "30.0 x 30.0" : "10.0 x 20.0";
    EXPECT_EQ(findings[0].message, "'web/2' overlaps sibling 'web/1' by " + size + " pt" + c.tail);
  }
}

// Unconfirmed paint of a box that shows only a face is worth a warning only where it meets content: two faces over
// each other, or a face over a box whose text lies elsewhere, hide nothing anyone reads or uses.
TEST(OverlapMeasurementTest, PresentationOnlyPaintIsUnverifiedOnlyWhereItMeetsContent) {
  const Attributes face = {{"web.presentationOnly", true}, {"color.background", "#eeeeee"}};
  const SemanticNode decoration = withAttributes(box("web/2", {0, 30, 200, 20}), face);
  struct Row {
    std::string label;
    SemanticNode under;
    bool reported;
  };
  const Row rows[] = {
      {"a face under a face", withAttributes(box("web/1", {0, 0, 200, 40}), face), false},
      {"a face under a background picture", withAttributes(box("web/1", {0, 0, 200, 40}), {{"web.backgroundPicture", true}}),
       false},
      {"a heading whose text lies above the face",
       element("web/1", Role::Kind::container, {0, 0, 200, 40}, 2, "h1", {measuredText("", {0, 0, 120, 24})}), false},
      {"a heading whose text the face meets",
       element("web/1", Role::Kind::container, {0, 0, 200, 40}, 2, "h1", {measuredText("", {0, 10, 120, 24})}), true},
      {"an image", element("web/1", Role::Kind::image, {0, 0, 200, 40}, 2, "img"), true},
      {"a control", button("web/1", {0, 0, 200, 40}), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    std::vector<Finding> findings = inspected({row.under, decoration});
    if (!row.reported) {
      EXPECT_TRUE(findings.empty());
      continue;
    }
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].rule, "web-paint-unverified");
    EXPECT_EQ(findings[0].severity, Finding::Severity::warning);
    EXPECT_EQ(findings[0].nodeID, "web/2");
  }
  std::vector<Finding> overImage = inspected({rows[4].under, decoration});
  ASSERT_EQ(overImage.size(), 1u);
  EXPECT_EQ(overImage[0].message,
            "'web/2' overlaps sibling 'web/1' by 200.0 x 10.0 pt. Presentation-layer paint is unverified; geometry "
            "alone establishes neither a functional defect nor harmlessness.");
  // The face before the heading in the page, the heading later: its content counts just as well.
  std::vector<Finding> reversed = inspected(
      {withAttributes(box("web/1", {0, 0, 200, 40}), face),
       element("web/2", Role::Kind::container, {0, 30, 200, 20}, 2, "h1", {measuredText("", {0, 30, 120, 20})})});
  ASSERT_EQ(reversed.size(), 1u);
  EXPECT_EQ(reversed[0].rule, "web-paint-unverified");
}

// A strip in normal flow drawn to lengthen a fixed menu's column lies under the menu's links: the positioned menu
// paints over it, so it hides none of them. Positioned itself, the strip may lie over the links.
TEST(OverlapMeasurementTest, AFaceInNormalFlowHidesNothingOfPositionedContentOverIt) {
  const Attributes face = {{"web.presentationOnly", true}, {"color.background", "#f8f8f8"}};
  const SemanticNode menu = withAttributes(box("web/1", {0, 0, 160, 400}, {button("web/3", {10, 10, 140, 30})}),
                                           {{"web.position", "fixed"}, {"color.background", "#f8f8f8"}});
  const SemanticNode strip = withAttributes(box("web/2", {0, 0, 180, 900}), face);
  EXPECT_TRUE(inspected({menu, strip}).empty());
  EXPECT_TRUE(inspected({menu, withAttributes(strip, {{"web.position", "static"}})}).empty());
  std::vector<Finding> raised = inspected({menu, withAttributes(strip, {{"web.position", "absolute"}})});
  ASSERT_FALSE(raised.empty());
  EXPECT_EQ(raised[0].rule, "web-paint-unverified");
  EXPECT_EQ(raised[0].nodeID, "web/2");
}

// The element the probe finds covered is harmed only where it holds content: a strip that only paints a face, drawn
// under a fixed menu to lengthen its column, loses nothing; the same box holding a label loses the label.
TEST(OverlapMeasurementTest, AnOccludedBoxIsHarmedOnlyWhereItHoldsContent) {
  const Attributes occluded = {
      {"web.hitTestMeasured", true}, {"web.hitTestOccluded", true}, {"color.background", "#eeeeee"}};
  const Attributes clear = {{"web.hitTestMeasured", true}, {"web.hitTestOccluded", false}};
  SemanticNode strip = withAttributes(box("web/1", {0, 0, 50, 50}), occluded);
  EXPECT_TRUE(inspected({strip, withAttributes(button("web/2", {20, 20, 50, 50}), clear)}).empty());
  // The strip later in the page, the button before it: not its own cover but the probes of the button's label decide
  // (here they find it covered).
  std::vector<Finding> probed =
      inspected({button("web/1", {0, 0, 50, 50}), withAttributes(box("web/2", {40, 30, 50, 50}), occluded)});
  ASSERT_EQ(probed.size(), 1u);
  EXPECT_EQ(probed[0].message, "'web/2' overlaps sibling 'web/1' by 10.0 x 20.0 pt");
  SemanticNode labelled = withAttributes(box("web/1", {0, 0, 50, 50}, {measuredText("", {20, 30, 30, 20})}), occluded);
  std::vector<Finding> findings = inspected({labelled, withAttributes(button("web/2", {20, 20, 50, 50}), clear)});
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].message, "'web/2' overlaps sibling 'web/1' by 30.0 x 30.0 pt (confirmed occluded by hit-target probe).");
}

// What a pair walk yields: the measured pairs in order, the error that ended it, and the units spent.
struct Walk {
  std::vector<std::tuple<std::size_t, std::size_t, Rect, bool>> pairs;
  std::string error;
  std::int64_t consumed = -1;
  friend bool operator==(const Walk&, const Walk&) = default;
};

Walk plainWalk(const std::vector<const SemanticNode*>& nodes, const std::vector<std::size_t>* groups,
               std::int64_t units) {
  Walk walk;
  WorkBudget budget(units);
  try {
    for (std::size_t i = 0; i < nodes.size(); ++i)
      for (std::size_t j = i + 1; j < nodes.size(); ++j) {
        if (groups) {
          budget.spend();
          if ((*groups)[i] == (*groups)[j]) continue;
        }
        if (auto m = measureOverlap(*nodes[i], *nodes[j], budget))
          walk.pairs.emplace_back(i, j, m->rect, m->fontBoxOnly);
      }
    walk.consumed = budget.consumed;
  } catch (const WebBrowserError& error) {
    walk.error = error.what();
  }
  return walk;
}

Walk sweptWalk(const std::vector<const SemanticNode*>& nodes, const std::vector<std::size_t>* groups,
               std::int64_t units) {
  Walk walk;
  WorkBudget budget(units);
  try {
    forEachOverlappingPair(nodes, groups, budget, [&](std::size_t i, std::size_t j, const OverlapMeasurement& m) {
      walk.pairs.emplace_back(i, j, m.rect, m.fontBoxOnly);
    });
    walk.consumed = budget.consumed;
  } catch (const WebBrowserError& error) {
    walk.error = error.what();
  }
  return walk;
}

// A random page of nested boxes, buttons, text lines and inline links on a small grid, so that many frames meet;
// one inline link in twenty has no fragment geometry.
SemanticNode randomTree(std::mt19937& random) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto frame = [&] { return Rect{10.0 * pick(12), 10.0 * pick(30), 10.0 + 10 * pick(8), 10.0 + 10 * pick(6)}; };
  int counter = 0;
  std::vector<SemanticNode*> open;
  SemanticNode root = box("", {0, 0, 390, 844});
  open.push_back(&root);
  int count = 5 + pick(60);
  std::vector<SemanticNode> made;
  for (int n = 0; n < count; ++n) {
    std::string id = "web/" + std::to_string(++counter);
    SemanticNode node;
    switch (pick(5)) {
      case 0: node = box(id, frame()); break;
      case 1: node = button(id, frame()); break;
      case 2:
        node = withAttributes(element(id, Role::Kind::text, frame(), 3, "#text"),
                              {{"web.fontBoxOnly", true}, {"web.inlineFormattingContext", "ifc"}});
        break;
      case 3: {
        Rect f = frame();
        node = pick(20) == 0
                   ? withAttributes(element(id, Role::Kind::container, f, 3, "a"), {{"web.inlineCandidate", true}})
                   : link(id, f,
                          {{f.x, f.y, f.width, f.height / 2}, {f.x, f.y + f.height / 2, f.width / 2, f.height / 2}});
        break;
      }
      default: node = withAttributes(button(id, frame()), {{"web.hitTestMeasured", true}});
    }
    SemanticNode* parent = open[static_cast<std::size_t>(pick(static_cast<int>(open.size())))];
    parent->children.push_back(std::move(node));
    open.clear();
    std::vector<SemanticNode*> pending{&root};
    while (!pending.empty()) {
      SemanticNode* each = pending.back();
      pending.pop_back();
      if (each->role.kind() == Role::Kind::container && !each->attribute("web.inlineCandidate")) open.push_back(each);
      for (SemanticNode& child : each->children) pending.push_back(&child);
    }
  }
  return root.withAssignedStructuralPaths("root");
}

TEST(OverlapMeasurementTest, TheSweepMeasuresLikeThePlainPairWalkAndSpendsOnlyOnComparedPairs) {
  std::mt19937 random(20261217);
  int errors = 0;
  for (int round = 0; round < 300; ++round) {
    SemanticNode tree = randomTree(random);
    std::vector<CrossParentCandidate> candidates;
    collectCrossParentCandidates(tree, "", false, candidates);
    std::vector<const SemanticNode*> nodes;
    std::vector<std::size_t> groups;
    std::map<std::string, std::size_t> groupOf;
    for (const CrossParentCandidate& candidate : candidates) {
      nodes.push_back(candidate.node);
      groups.push_back(groupOf.try_emplace(candidate.parentPath, groupOf.size()).first->second);
    }
    std::vector<const SemanticNode*> siblings;
    for (const SemanticNode& child : tree.children) siblings.push_back(&child);
    const std::vector<std::size_t>* groupings[] = {&groups, nullptr};
    for (const std::vector<std::size_t>* grouping : groupings) {
      const std::vector<const SemanticNode*>& walked = grouping ? nodes : siblings;
      Walk plain = plainWalk(walked, grouping, 1'000'000);
      Walk swept = sweptWalk(walked, grouping, 1'000'000);
      SCOPED_TRACE("round " + std::to_string(round));
      EXPECT_EQ(swept.pairs, plain.pairs);
      EXPECT_EQ(swept.error, plain.error);
      EXPECT_LE(swept.consumed, plain.consumed);
      // A smaller budget ends the walk with the budget's error or yields the same pairs.
      for (std::int64_t units : {std::int64_t{0}, swept.consumed / 2, swept.consumed - 1, swept.consumed}) {
        Walk limited = sweptWalk(walked, grouping, units);
        if (limited.error.empty()) {
          EXPECT_EQ(limited.pairs, swept.pairs);
        }
        errors += !limited.error.empty();
      }
    }
  }
  EXPECT_GT(errors, 100) << "the random trees should also end walks early";
}

// A long document: paragraphs of text lines in sections, each line beside a link, none meeting another.
SemanticNode longDocument(int sections, int paragraphs) {
  std::vector<SemanticNode> content;
  double y = 0;
  int counter = 0;
  for (int s = 0; s < sections; ++s) {
    std::vector<SemanticNode> section;
    double top = y;
    for (int p = 0; p < paragraphs; ++p, y += 20) {
      section.push_back(element("web/" + std::to_string(++counter), Role::Kind::text, {0, y, 300, 18}, 4, "#text"));
      section.push_back(button("web/" + std::to_string(++counter), {320, y, 60, 18}));
    }
    content.push_back(box("", {0, top, 390, y - top}, std::move(section)));
  }
  return page({box("", {0, 0, 390, y}, std::move(content))});
}

TEST(OverlapMeasurementTest, TheBudgetChargesTheComparisonsMadeSoLongPagesGetAVerdict) {
  // 20,000 leaves: the pairs that are never compared cost nothing.
  LintContext context;
  WorkBudget budget(kStandardWorkBudget);
  EXPECT_TRUE(inspectOverlaps(longDocument(100, 100), context, budget).empty());
  EXPECT_LT(budget.consumed, kStandardWorkBudget / 10);

  // The bound stays one on real work: a pile of buttons on one spot compares every pair.
  std::vector<SemanticNode> pile;
  for (int n = 0; n < 2'100; ++n) pile.push_back(button("web/" + std::to_string(n), {0, 0, 40, 40}));
  WorkBudget pileBudget(kStandardWorkBudget);
  try {
    inspectOverlaps(page({box("", {0, 0, 390, 844}, std::move(pile))}), context, pileBudget);
    ADD_FAILURE() << "2,100 buttons on one spot were compared within the budget";
  } catch (const WebBrowserError& error) {
    EXPECT_EQ(std::string(error.what()),
              "web operation unavailable: web overlap inspection exceeded its bounded work budget");
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web::WebLint
