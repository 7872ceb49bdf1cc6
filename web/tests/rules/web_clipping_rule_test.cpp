#include "web/rules/web_clipping_rule.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/rules/glyph_bands.hpp"
#include "web/rules/web_lint.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::element;
using testing::labelledButton;
using testing::measuredText;
using testing::page;
using testing::positioned;
using testing::withAttributes;
using testing::withRect;

SemanticNode box(std::string id, Rect frame, std::vector<SemanticNode> children = {}, double depth = 1) {
  return element(std::move(id), Role::Kind::container, frame, depth, "div", std::move(children));
}

SemanticNode clipping(SemanticNode node, const char* x, const char* y) {
  return withAttributes(std::move(node), {{"web.overflowX", x}, {"web.overflowY", y}});
}

std::vector<Finding> judged(SemanticNode content) {
  LintContext context;
  return WebClippingRule().evaluate(page({std::move(content)}), context);
}

TEST(WebClippingRuleTest, ReportsWhatOverflowsAClippingAxisByMoreThanHalfAPoint) {
  SemanticNode parent = clipping(box("web/1", {0, 0, 100, 100}), "hidden", "visible");
  SemanticNode p = parent;
  p.children = {box("web/2", {10, 10, 90.5, 20})};
  EXPECT_TRUE(judged(p).empty());
  p.children = {box("web/2", {10, 10, 90.6, 20})};
  std::vector<Finding> findings = judged(p);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].rule, "clipped-content");
  EXPECT_EQ(findings[0].severity, Finding::Severity::warning) << "a box without text or controls";
  EXPECT_EQ(findings[0].message,
            "'web/2' extends 0.5999999999999943 pt outside the CSS clipping bounds of 'web/1'. Only its box is cut: it "
            "holds no text or control that the clip cuts.");
  EXPECT_EQ(findings[0].suggestion, "Keep the content inside the clipped axis or make that axis scrollable.");

  p.children = {box("web/2", {10, 10, 50, 300})};
  EXPECT_TRUE(judged(p).empty()) << "y does not clip";
  SemanticNode visible =
      clipping(box("web/1", {0, 0, 100, 100}, {box("web/2", {-50, -50, 300, 300})}), "visible", "auto");
  EXPECT_TRUE(judged(visible).empty());
}

TEST(WebClippingRuleTest, WhatAClipShowsNoneOfIsHiddenNotCut) {
  // A logo's text moved out by a negative indent, and a slide parked beside its stage.
  SemanticNode logo = clipping(box("web/1", {0, 0, 200, 60}, {box("web/2", {-9999, 20, 120, 20})}), "hidden", "hidden");
  EXPECT_TRUE(judged(logo).empty());
  SemanticNode stage = clipping(box("web/1", {0, 0, 400, 300}, {box("web/2", {400, 0, 400, 300})}), "hidden", "visible");
  EXPECT_TRUE(judged(stage).empty());
  SemanticNode across = clipping(box("web/1", {0, 0, 400, 300}, {box("web/2", {390, 0, 400, 300})}), "hidden", "visible");
  EXPECT_EQ(judged(across).size(), 1u) << "a slide half in view is cut";
}

TEST(WebClippingRuleTest, OnlyTheOutermostOverflowedAncestorIsReportedAndEmptyIdsAreNamedByPath) {
  SemanticNode inner = clipping(box("", {0, 0, 50, 50}, {box("", {0, 0, 200, 20}, {}, 3)}, 2), "clip", "clip");
  SemanticNode outer = clipping(box("web/1", {0, 0, 100, 100}, {inner}), "hidden", "hidden");
  std::vector<Finding> findings = judged(outer);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].nodeID, "root/container[0]/container[0]/container[0]");
  EXPECT_EQ(findings[0].message,
            "'root/container[0]/container[0]/container[0]' extends 100.0 pt outside the CSS clipping bounds of "
            "'web/1'. Only its box is cut: it holds no text or control that the clip cuts.");
}

TEST(WebClippingRuleTest, ScrollContainersRelaxTheirScrollingAxis) {
  SemanticNode content = box("web/3", {0, 0, 150, 400}, {}, 3);
  SemanticNode scroller =
      withRect(withAttributes(box("web/2", {0, 0, 100, 100}, {content}, 2), {{"web.overflowY", "auto"}}),
               "web.scrollBounds", Rect{0, 0, 100, 400});
  std::vector<Finding> findings = judged(clipping(box("web/1", {0, 0, 100, 100}, {scroller}), "hidden", "hidden"));
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].nodeID, "web/3");
  EXPECT_EQ(findings[0].message,
            "'web/3' extends 50.0 pt outside the CSS clipping bounds of 'web/1'. Only its box is cut: it holds no text "
            "or control that the clip cuts.");
}

TEST(WebClippingRuleTest, ABoxHidingItsOverflowThatThePageScrolledScrollsOnThatAxis) {
  // A side menu of three items that its script scrolled down by 100: items cross its top and bottom edges.
  auto menu = [](Rect scrollArea) {
    std::vector<SemanticNode> items = {box("web/2", {0, -20, 200, 60}, {}, 2), box("web/3", {0, 40, 200, 40}, {}, 2),
                                       box("web/4", {0, 80, 200, 60}, {}, 2)};
    return withRect(clipping(box("web/1", {0, 0, 200, 100}, std::move(items)), "hidden", "hidden"),
                    "web.hiddenScrollBounds", scrollArea);
  };
  EXPECT_TRUE(judged(menu({0, -100, 200, 240})).empty());
  std::vector<std::string> cut;
  for (const Finding& finding : judged(menu({0, 0, 200, 240}))) cut.push_back(finding.nodeID);
  EXPECT_EQ(cut, (std::vector<std::string>{"web/2", "web/4"})) << "not scrolled: the clip cuts what crosses it";
  SemanticNode wide = menu({0, -100, 200, 240});
  wide.children[1].frame.width = 260;
  ASSERT_EQ(judged(wide).size(), 1u) << "scrolled down, it still cuts across";
  EXPECT_EQ(judged(wide)[0].nodeID, "web/3");
}

TEST(WebClippingRuleTest, ABoxThePagePansItselfByDragOrWheelScrollsItsContent) {
  // A 400 x 200 view hiding its overflow onto a 900 x 600 picture with a caption across its right edge and a
  // button inside; "web.handlesPan" marks a wheel or press listener of the element's own.
  const Attributes pans = {{"web.handlesPan", true}};
  const Attributes clicks = {{"web.isClickable", true}};
  auto view = [](Attributes own, Attributes content, Attributes button) {
    SemanticNode caption = withAttributes(box("web/3", {20, 20, 600, 20}, {measuredText("", {20, 20, 600, 20})}, 3),
                                          {{"web.colorBackground", "#ffffff"}});
    SemanticNode press = withAttributes(labelledButton("web/4", {20, 60, 80, 20}), button);
    SemanticNode picture = withAttributes(box("web/2", {0, 0, 900, 600}, {caption, press}, 2), content);
    SemanticNode node = withAttributes(clipping(box("web/1", {0, 0, 400, 200}, {picture}), "hidden", "hidden"), own);
    return withRect(std::move(node), "web.hiddenScrollBounds", {0, 0, 900, 600});
  };
  struct Case {
    const char* name;
    SemanticNode node;
    std::vector<std::string> cut;
  };
  const Case cases[] = {
      {"the view listens for the wheel or a press", view(pans, {}, {}), {}},
      {"the content it pans listens", view({}, pans, {}), {}},
      {"nothing listens", view({}, {}, {}), {"web/2"}},
      {"the view only takes clicks", view(clicks, clicks, {}), {"web/2"}},
      {"only a control deep inside listens for a press", view({}, {}, pans), {"web/2"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> cut;
    for (const Finding& finding : judged(c.node)) cut.push_back(finding.nodeID);
    EXPECT_EQ(cut, c.cut) << c.name;
  }
  // Clipped without a scroll area (overflow: clip), the page moving the picture by a transform.
  auto clipped = [&](Attributes own) {
    SemanticNode node = view(std::move(own), {}, {});
    for (const char* part : {"X", "Y", "Width", "Height"}) node.attributes.erase(std::string("web.hiddenScrollBounds") + part);
    return withAttributes(std::move(node), {{"web.overflowX", "clip"}, {"web.overflowY", "clip"}});
  };
  std::vector<std::string> cut;
  for (const Finding& finding : judged(clipped(pans))) cut.push_back(finding.nodeID);
  EXPECT_EQ(cut, std::vector<std::string>{}) << "a view clipped without a scroll area that the page pans";
  cut.clear();
  for (const Finding& finding : judged(clipped({}))) cut.push_back(finding.nodeID);
  EXPECT_EQ(cut, std::vector<std::string>{"web/2"}) << "one clipped so that nothing pans";
}

TEST(WebClippingRuleTest, AScrollerPulledUnderItsFrameByItsOwnMarginsIsNotCut) {
  // An editor's scroller 30 px taller and wider than its frame, its margins -30 px there: the frame hides the
  // scroller's own scrollbars.
  auto editor = [](double margin) {
    SemanticNode scroller = withAttributes(
        withRect(box("web/2", {0, 0, 230, 130}, {}, 2), "web.scrollBounds", Rect{0, 0, 200, 900}),
        {{"web.overflowX", "scroll"}, {"web.overflowY", "scroll"}, {"web.marginRight", margin},
         {"web.marginBottom", margin}});
    return clipping(box("web/1", {0, 0, 200, 100}, {scroller}), "hidden", "hidden");
  };
  EXPECT_TRUE(judged(editor(-30)).empty());
  std::vector<Finding> findings = judged(editor(-10));
  ASSERT_EQ(findings.size(), 1u) << "its margins pull it back by a third of what passes the frame";
  EXPECT_EQ(findings[0].nodeID, "web/2");
}

TEST(WebClippingRuleTest, AScrollerWhoseWrapperHidesOnlyItsScrollBarsIsNotCut) {
  // A scroll area 15 px wider and taller than its wrapper, its view (its box less its bars) as large as the wrapper:
  // the wrapper hides the browser's bars, and the page draws its own.
  auto area = [](Rect view) {
    SemanticNode scroller = withRect(
        withAttributes(withRect(box("web/2", {0, 0, 215, 115}, {}, 2), "web.scrollBounds", Rect{0, 0, 200, 900}),
                       {{"web.overflowX", "scroll"}, {"web.overflowY", "scroll"}}),
        "web.scrollViewport", view);
    return clipping(box("web/1", {0, 0, 199.5, 100}, {scroller}), "hidden", "hidden");
  };
  EXPECT_TRUE(judged(area({0, 0, 200, 100})).empty());
  std::vector<Finding> findings = judged(area({0, 0, 215, 115}));
  ASSERT_EQ(findings.size(), 1u) << "bars laid over the view leave all of it to the clip";
  EXPECT_EQ(findings[0].nodeID, "web/2");
}

TEST(WebClippingRuleTest, PositionedFixedAndEmbeddedContentEscapesClips) {
  SemanticNode escaping = positioned(box("web/3", {0, 0, 300, 20}, {}, 5), 5, 4, 0);
  SemanticNode clip = clipping(box("web/2", {0, 0, 100, 100}, {escaping}, 2), "hidden", "hidden");
  EXPECT_TRUE(judged(box("web/1", {0, 0, 390, 844}, {clip})).empty());
  escaping = positioned(box("web/3", {0, 0, 300, 20}, {}, 5), 5, 4, 2);
  clip.children = {escaping};
  EXPECT_EQ(judged(box("web/1", {0, 0, 390, 844}, {clip})).size(), 1u) << "containing block at the clip";

  SemanticNode fixed = withAttributes(box("web/3", {0, 0, 300, 20}, {}, 3), {{"web.position", "fixed"}});
  clip.children = {fixed};
  EXPECT_TRUE(judged(clip).empty());
  SemanticNode container = withAttributes(clip, {{"web.fixedContainer", true}});
  EXPECT_EQ(judged(box("web/1", {0, 0, 390, 844}, {container})).size(), 1u);

  SemanticNode embedded = withAttributes(box("web/4", {0, 0, 300, 20}, {}, 0), {{"web.frame", "F2"}});
  clip.children = {embedded};
  EXPECT_TRUE(judged(clip).empty());
}

TEST(WebClippingRuleTest, HitTestsConfirmOrSilenceAndPresentationOnlyPaintIsUnverified) {
  struct Probe {
    Attributes attributes;
    std::string rule;
    std::string tail;
  };
  const Probe probes[] = {
      {{{"web.hitTestMeasured", true}, {"web.hitTestOccluded", true}},
       "clipped-content",
       " (confirmed occluded by hit-target probe)."},
      {{{"web.hitTestMeasured", true}, {"web.hitTestOccluded", false}}, "", ""},
      {{{"web.presentationOnly", true}, {"web.backgroundPicture", true}},
       "web-paint-unverified",
       ". Presentation-layer paint is unverified; geometry alone establishes neither a functional defect nor "
       "harmlessness."},
      {{{"web.presentationOnly", true}, {"web.hitTestMeasured", true}, {"web.hitTestOccluded", true}},
       "clipped-content",
       " (confirmed occluded by hit-target probe)."},
  };
  for (const Probe& probe : probes) {
    SemanticNode child = withAttributes(box("web/2", {0, 0, 120, 20}, {}, 2), probe.attributes);
    std::vector<Finding> findings = judged(clipping(box("web/1", {0, 0, 100, 100}, {child}), "hidden", "hidden"));
    if (probe.rule.empty()) {
      EXPECT_TRUE(findings.empty());
      continue;
    }
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].rule, probe.rule);
    EXPECT_EQ(findings[0].message, "'web/2' extends 20.0 pt outside the CSS clipping bounds of 'web/1'" + probe.tail);
  }
}

// A box that shows only faces cut by its clip loses a picture at most: a coloured square cut into a triangle, panels
// stacked under a chart's border lose nothing; a picture the clip trims, the box's own or a part's, may be lost.
TEST(WebClippingRuleTest, APresentationOnlyCutIsUnverifiedOnlyWhereItTrimsAPicture) {
  const Attributes face = {{"web.presentationOnly", true}, {"color.background", "#3366ff"}};
  const Attributes picture = {{"web.presentationOnly", true}, {"web.backgroundPicture", true}};
  struct Row {
    std::string label;
    SemanticNode cut;
    bool reported;
  };
  const Row rows[] = {
      {"a coloured square", withAttributes(box("web/2", {-20, 20, 80, 80}, {}, 2), face), false},
      {"stacked panels",
       withAttributes(box("web/2", {-20, 20, 80, 80}, {withAttributes(box("web/3", {-20, 20, 80, 80}, {}, 3), face)}, 2),
                      face),
       false},
      {"a background picture", withAttributes(box("web/2", {-20, 20, 80, 80}, {}, 2), picture), true},
      {"a part's picture the clip trims",
       withAttributes(box("web/2", {-20, 20, 80, 80}, {withAttributes(box("web/3", {-20, 20, 30, 30}, {}, 3), picture)}, 2),
                      face),
       true},
      {"a part's picture the clip leaves whole",
       withAttributes(box("web/2", {-20, 20, 80, 80}, {withAttributes(box("web/3", {20, 40, 30, 30}, {}, 3), picture)}, 2),
                      face),
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    std::vector<Finding> findings = judged(clipping(box("web/1", {0, 0, 100, 100}, {row.cut}), "hidden", "hidden"));
    if (!row.reported) {
      EXPECT_TRUE(findings.empty());
      continue;
    }
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].rule, "web-paint-unverified");
    EXPECT_EQ(findings[0].nodeID, "web/2");
  }
}

// A cut the hit test confirms is an error where it takes content from a person; a box that only paints a face (a
// grid line running under a chart's border, an icon shape cut to its outline) is cut by design as often as not.
TEST(WebClippingRuleTest, ACutIsAnErrorOnlyWhereItTakesContent) {
  struct Row {
    std::string label;
    std::vector<SemanticNode> content;
    Finding::Severity severity;
  };
  const Row rows[] = {
      {"a face alone", {}, Finding::Severity::warning},
      {"a label", {element("", Role::Kind::text, {80, 0, 40, 20}, 4, "#text")}, Finding::Severity::error},
      {"a picture", {element("web/3", Role::Kind::image, {80, 0, 40, 20}, 4, "img")}, Finding::Severity::error},
      {"a drawing",
       {element("web/3", Role::Kind::image, {80, 0, 40, 20}, 4, "svg", {element("", Role::Kind::container, {80, 0, 40, 20}, 5, "path")})},
       Finding::Severity::error},
      {"a drawing with nothing drawn in it", {element("web/3", Role::Kind::image, {80, 0, 40, 20}, 4, "svg")},
       Finding::Severity::warning},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    SemanticNode child = withAttributes(box("web/2", {0, 0, 120, 20}, row.content, 2),
                                        {{"web.hitTestMeasured", true},
                                         {"web.hitTestOccluded", true},
                                         {"color.background", "#dddddd"}});
    std::vector<Finding> findings = judged(clipping(box("web/1", {0, 0, 100, 100}, {child}), "hidden", "hidden"));
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0].rule, "clipped-content");
    EXPECT_EQ(findings[0].severity, row.severity);
  }
}

// A slider's strip pulled 70 pt past its window's start by a negative gutter, each slide padded back by as much:
// what lies beyond the start edge is padding, while the second slide's text runs past the far end. The strip cuts
// nothing at the start; the slide is cut at the end. A strip whose first slide's text starts in the gutter is cut.
TEST(WebClippingRuleTest, AStripPulledPastItsWindowByAGutterIsJudgedOnlyAtTheEdgesItPasses) {
  auto slide = [](std::string id, double x, double textX) {
    return box(std::move(id), {x, 0, 300, 100},
               {measuredText("", {textX, 10, 200, 20})}, 3);
  };
  auto window = [&](double firstTextX) {
    return clipping(box("web/1", {0, 0, 400, 100},
                        {box("web/2", {-70, 0, 470, 100}, {slide("web/3", -70, firstTextX), slide("web/4", 230, 300)}, 2)}),
                    "hidden", "visible");
  };
  auto named = [](const std::vector<Finding>& findings) {
    std::vector<std::string> names;
    for (const Finding& finding : findings) names.push_back(finding.nodeID);
    return names;
  };
  EXPECT_EQ(named(judged(window(0))), (std::vector<std::string>{"web/4"}));
  EXPECT_EQ(named(judged(window(-40))), (std::vector<std::string>{"web/2"}));
}

// A backdrop picture scaled to cover its box, slid 40 pt above the window that clips it: the browser crops such a
// picture to whatever box it gets, so the cut shows it cropped, not broken. A picture of its own size is cut, and
// a label on the backdrop that the window cuts is cut with it.
TEST(WebClippingRuleTest, APictureScaledToCoverItsBoxIsCroppedNotCut) {
  struct Row {
    std::string label;
    bool coverPicture;
    std::vector<SemanticNode> content;
    std::optional<Finding::Severity> severity;
  };
  const Row rows[] = {
      {"a cover picture alone", true, {}, std::nullopt},
      {"a picture of its own size", false, {}, Finding::Severity::warning},
      {"a cover picture under a label the window cuts",
       true,
       {element("", Role::Kind::text, {80, -10, 40, 20}, 4, "#text")},
       Finding::Severity::error},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    SemanticNode backdrop = withAttributes(box("web/2", {0, -40, 1280, 800}, row.content, 2),
                                           {{"web.hitTestMeasured", true},
                                            {"web.hitTestOccluded", true},
                                            {"web.decorationPainted", true},
                                            {"web.paintsOnlyCoverPicture", row.coverPicture}});
    std::vector<Finding> findings = judged(clipping(box("web/1", {0, 0, 1280, 800}, {backdrop}), "hidden", "hidden"));
    if (!row.severity) {
      EXPECT_TRUE(findings.empty());
      continue;
    }
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].rule, "clipped-content");
    EXPECT_EQ(findings[0].severity, *row.severity);
  }
}

TEST(WebClippingRuleTest, ABoxWhoseContentTheClipShowsNoneOfIsNotCut) {
  // An 80 x 30 switch showing one half of its sliding strip: the other half's handle lies 52 pt past the edge, its
  // label hidden beyond it (the capture marks what a clip shows none of invisible), only the edge of its painted box
  // in view.
  auto hidden = [](SemanticNode node) {
    node.isVisible = false;
    return node;
  };
  SemanticNode label = hidden(element("", Role::Kind::text, {-40, 5, 30, 20}, 4, "#text"));
  SemanticNode icon = element("web/5", Role::Kind::image, {-10, 5, 20, 20}, 4, "img");
  // An icon font's glyph, laid out by generated content.
  SemanticNode glyph = withAttributes(hidden(element("", Role::Kind::container, {-30, 8, 15, 15}, 5, "::before")),
                                      {{"web.textFragmentCount", 1.0}});
  glyph = withRect(std::move(glyph), "web.textFragment0", {-30, 8, 15, 15});
  SemanticNode thumbnail = element("web/6", Role::Kind::image, {60, 0, 40, 30}, 4, "img");
  struct Case {
    const char* name;
    Rect item;
    std::vector<SemanticNode> content;
    std::size_t findings;
  };
  const Rect handle{-52, 0, 66, 30};
  const Case cases[] = {
      {"a handle whose label lies beyond the edge", handle, {label}, 0},
      {"a handle whose icon glyph lies beyond the edge",
       handle,
       {element("", Role::Kind::container, {-30, 8, 15, 15}, 4, "i", {glyph})},
       0},
      {"a handle whose icon shows in part", handle, {label, icon}, 1},
      {"a strip item whose image the edge cuts", {60, 0, 40, 30}, {thumbnail}, 1},
      {"a box without content", handle, {}, 1},
  };
  for (const Case& c : cases) {
    SemanticNode item = withAttributes(box("web/3", c.item, c.content, 3), {{"color.background", "#bdc3c7"}});
    SemanticNode strip = box("web/2", {0, 0, 80, 30}, {item}, 2);
    std::vector<Finding> findings = judged(clipping(box("web/1", {0, 0, 80, 30}, {strip}), "hidden", "hidden"));
    EXPECT_EQ(findings.size(), c.findings) << c.name;
  }
}

TEST(WebClippingRuleTest, AnErrorNeedsCutGlyphsOrAControlNotABoxThatPassesTheEdge) {
  // A 100 x 40 clip; the child is a span of one measured line, a button or an image.
  // The child is a span, or a control of the given tag, holding one measured line.
  auto control = [](Role::Kind kind, const char* tag, Rect box, Rect ink) {
    SemanticNode text =
        withRect(withAttributes(element("", Role::Kind::text, box, 3, "#text"), {{"web.textFragmentCount", 1.0}}),
                 "web.textFragment0", ink);
    return element("web/2", kind, box, 2, tag, {text});
  };
  auto line = [&](Rect box, Rect ink) { return control(Role::Kind::container, "span", box, ink); };
  // A line whose block ends it in an ellipsis at the block's edges.
  auto ellipsized = [&](Rect box, Rect ink, Rect block) {
    SemanticNode span = line(box, ink);
    span.children[0] = withRect(std::move(span.children[0]), "web.ellipsisBox", block);
    return span;
  };
  // A line whose ink the page measured between the shares of its advance.
  auto inked = [&](Rect box, double start, double end) {
    SemanticNode span = line(box, box);
    span.children[0] = withAttributes(std::move(span.children[0]),
                                      {{"web.glyphInkStart", start}, {"web.glyphInkEnd", end}});
    return span;
  };
  // Two lines, the second hidden below the clip rather than cut.
  auto paragraph = [] {
    SemanticNode text = withAttributes(element("", Role::Kind::text, {0, 20, 90, 40}, 3, "#text"),
                                       {{"web.textFragmentCount", 2.0}});
    text = withRect(withRect(std::move(text), "web.textFragment0", {0, 20, 90, 20}), "web.textFragment1",
                    {0, 40, 90, 20});
    return element("web/2", Role::Kind::container, {0, 20, 90, 40}, 2, "p", {text});
  };
  struct Case {
    const char* name;
    SemanticNode child;
    std::string expected;
  };
  const std::string tail = ". Only its box is cut: it holds no text or control that the clip cuts.";
  const Case cases[] = {
      {"a line running 50 pt past the edge", line({0, 0, 150, 20}, {0, 0, 150, 20}),
       "error 'web/2' extends 50.0 pt outside the CSS clipping bounds of 'web/1'"},
      {"a padded span whose glyphs end inside", line({0, 0, 104, 20}, {4, 2, 90, 16}), ""},
      {"glyphs 1 pt past the edge", line({0, 0, 104, 20}, {4, 2, 97, 16}), ""},
      {"the font box 1.5 pt below the bottom edge of a 20 pt line", line({0, 22, 90, 20}, {0, 21.5, 90, 20}), ""},
      {"a line half below the bottom edge", line({0, 30, 90, 20}, {0, 30, 90, 20}),
       "error 'web/2' extends 10.0 pt outside the CSS clipping bounds of 'web/1'"},
      {"a paragraph whose last line lies wholly below the edge", paragraph(), ""},
      {"a line 2 pt past the edge whose measured ink ends inside: the blank of its last glyph's advance",
       inked({0, 0, 102, 20}, 0.01, 0.97), ""},
      {"a line whose measured ink passes the edge", inked({0, 0, 110, 20}, 0.0, 0.98),
       "error 'web/2' extends 10.0 pt outside the CSS clipping bounds of 'web/1'"},
      // Ink measured as shares of an advance that the layout measures a little wider: half a pixel past the edge is
      // within the tolerance, three quarters of one cut a column of the last glyph's pixels.
      {"measured ink half a pixel past the edge", inked({0, 0, 101.671875, 20}, 0.0, 100.5002 / 101.671875), ""},
      {"measured ink three quarters of a pixel past the edge", inked({0, 0, 101.671875, 20}, 0.0, 100.75 / 101.671875),
       "error 'web/2' extends 1.671875 pt outside the CSS clipping bounds of 'web/1'"},
      {"unmeasured, a line box 1 pt past the edge", line({0, 0, 101, 20}, {0, 0, 101, 20}), ""},
      {"unmeasured, the same line 2 pt past the edge", line({0, 0, 102, 20}, {0, 0, 102, 20}),
       "error 'web/2' extends 2.0 pt outside the CSS clipping bounds of 'web/1'"},
      {"a line the clip ends in an ellipsis", ellipsized({0, 0, 150, 20}, {0, 0, 150, 20}, {0, 0, 100, 40}), ""},
      {"an ellipsized line whose block passes the edge", ellipsized({0, 0, 150, 20}, {0, 0, 150, 20}, {0, 0, 130, 20}),
       "error 'web/2' extends 50.0 pt outside the CSS clipping bounds of 'web/1'"},
      {"an ellipsized line half below the bottom edge",
       ellipsized({0, 30, 150, 20}, {0, 30, 150, 20}, {0, 30, 100, 20}),
       "error 'web/2' extends 50.0 pt outside the CSS clipping bounds of 'web/1'"},
      {"a button cut by 5 pt", element("web/2", Role::Kind::button, {60, 0, 45, 20}, 2, "button"),
       "error 'web/2' extends 5.0 pt outside the CSS clipping bounds of 'web/1'"},
      {"a padded link whose text shows whole", control(Role::Kind::button, "a", {20, 0, 90, 20}, {30, 2, 60, 16}), ""},
      {"a link whose text is cut", control(Role::Kind::button, "a", {20, 0, 90, 20}, {30, 2, 75, 16}),
       "error 'web/2' extends 10.0 pt outside the CSS clipping bounds of 'web/1'"},
      {"a link whose icon is cut by its box",
       element("web/2", Role::Kind::button, {20, 0, 90, 20}, 2, "a",
               {control(Role::Kind::container, "span", {30, 2, 60, 16}, {30, 2, 60, 16}),
                element("web/4", Role::Kind::image, {92, 2, 16, 16}, 3, "img")}),
       "error 'web/2' extends 10.0 pt outside the CSS clipping bounds of 'web/1'"},
      {"a link without text cut by its box", element("web/2", Role::Kind::button, {60, 0, 50, 20}, 2, "a"),
       "error 'web/2' extends 10.0 pt outside the CSS clipping bounds of 'web/1'"},
      {"a padded button whose label shows whole", control(Role::Kind::button, "button", {20, 0, 90, 20}, {30, 2, 60, 16}),
       "error 'web/2' extends 10.0 pt outside the CSS clipping bounds of 'web/1'"},
      {"a select whose box is cut", control(Role::Kind::menu, "select", {20, 0, 90, 20}, {30, 2, 60, 16}),
       "error 'web/2' extends 10.0 pt outside the CSS clipping bounds of 'web/1'"},
      {"an image cropped by its frame past its end", element("web/2", Role::Kind::image, {0, 0, 140, 40}, 2, "img"),
       "warning 'web/2' extends 40.0 pt outside the CSS clipping bounds of 'web/1'" + tail},
      {"an image centred in a frame that shows its middle", element("web/2", Role::Kind::image, {-20, 0, 140, 40}, 2, "img"),
       ""},
  };
  for (const Case& c : cases) {
    std::vector<Finding> findings = judged(clipping(box("web/1", {0, 0, 100, 40}, {c.child}), "hidden", "hidden"));
    std::string found;
    for (const Finding& finding : findings)
      found += std::string(Finding::text(finding.severity)) + " " + finding.message;
    EXPECT_EQ(found, c.expected) << c.name;
  }
}

TEST(WebClippingRuleTest, AnErrorOfCutLinesAsksForTheirInkWhichThenSettlesIt) {
  // An axis label 1.7 pt wider than its clipping box: the advance of its last digit holds blank beyond the ink.
  SemanticNode text =
      withRect(withAttributes(element("", Role::Kind::text, {0, 0, 61.7, 16}, 3, "#text"),
                              {{"web.textFragmentCount", 1.0}}),
               "web.textFragment0", {0, 0, 61.7, 16});
  text.text = "01 Oct";
  const SemanticNode tree = page({clipping(
      box("web/1", {0, 0, 60, 16}, {element("web/2", Role::Kind::container, {0, 0, 61.7, 16}, 2, "span", {text})}),
      "hidden", "hidden")});
  const Rect viewport{0, 0, 390, 844};
  const auto errors = [&](const SemanticNode& judgedTree) {
    std::size_t count = 0;
    for (const Finding& finding : WebLint::run(judgedTree, "web/test", viewport, 1'000'000).findings)
      count += finding.rule == "clipped-content" && finding.severity == Finding::Severity::error;
    return count;
  };
  const WebLint::Judgement first = WebLint::judge(tree, "web/test", viewport, 1'000'000, {});
  const std::string path = "root/container[0]/container[0]/text[0]";
  EXPECT_EQ(first.glyphTexts, std::set<std::string>{path});
  EXPECT_EQ(errors(tree), 1u) << "unmeasured";
  EXPECT_EQ(errors(WebLint::withGlyphShares(tree, {{path, {0.2, 0.8, 0.02, 0.97}}})), 0u) << "ink ends at 59.8 pt";
  EXPECT_EQ(errors(WebLint::withGlyphShares(tree, {{path, {0.2, 0.8, 0.02, 0.995}}})), 1u) << "ink reaches 61.4 pt";
  EXPECT_EQ(errors(WebLint::withGlyphShares(tree, {{path, {0.2, 0.8}}})), 1u) << "only the band measured";
}

TEST(WebClippingRuleTest, AnErrorOfCutLinesAsksForTheInkOfTheLinesThatPassTheClip) {
  // A chart's group of labels, its top tick label's font box 2.2 pt above the chart's clip, after four labels of its
  // axis along the bottom, inside.
  auto label = [](std::string text, Rect box) {
    SemanticNode node = withRect(
        withAttributes(element("", Role::Kind::text, box, 3, "#text"), {{"web.textFragmentCount", 1.0}}),
        "web.textFragment0", box);
    node.text = std::move(text);
    return node;
  };
  std::vector<SemanticNode> labels;
  for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday"})
    labels.push_back(label(day, {60.0 * static_cast<double>(labels.size()), 86, 50, 14}));
  labels.push_back(label("40", {0, -2.2, 15, 14}));
  const SemanticNode tree = page({clipping(
      box("web/1", {0, 0, 300, 100}, {element("web/2", Role::Kind::container, {0, -2.2, 300, 102.2}, 2, "g", labels)}),
      "hidden", "hidden")});
  const Rect viewport{0, 0, 390, 844};
  const WebLint::Judgement judged = WebLint::judge(tree, "web/test", viewport, 1'000'000, {});
  const std::string path = "root/container[0]/container[0]/text[4]";
  EXPECT_EQ(judged.glyphTexts, std::set<std::string>{path});
  // Its digits begin 2 px down its font box, at -0.2 pt: 0.2 pt of blank rounding past the edge. Half cut, they
  // begin at -5.2 pt.
  const auto errors = [&](double top) {
    std::size_t count = 0;
    const SemanticNode measured = WebLint::withGlyphShares(tree, {{path, {top, 0.79, 0.0, 0.96}}});
    for (const Finding& finding : WebLint::run(measured, "web/test", viewport, 1'000'000).findings)
      count += finding.rule == "clipped-content" && finding.severity == Finding::Severity::error;
    return count;
  };
  EXPECT_EQ(errors(2.0 / 14), 0u);
  EXPECT_EQ(errors(-3.0 / 14), 1u);
}

TEST(WebClippingRuleTest, AScrollAreasRowsScrolledOutOfItsOwnViewAreNotCutByAClipFurtherOut) {
  // A side menu: a 300 x 800 panel hiding its overflow around a scroll area 20 pt wider (the panel hides its
  // scrollbar) and scrolled down, so its first rows lie above its own top edge, one of them across it.
  auto menu = [](Rect lastRow) {
    auto row = [](std::string id, Rect ink) {
      SemanticNode text =
          withRect(withAttributes(element("", Role::Kind::text, ink, 4, "#text"), {{"web.textFragmentCount", 1.0}}),
                   "web.textFragment0", ink);
      return element(std::move(id), Role::Kind::container, {0, ink.y, 300, ink.height}, 3, "li", {text});
    };
    SemanticNode scroller = withAttributes(
        withRect(box("web/2", {0, 0, 320, 768}, {row("web/3", {20, -40, 150, 16}), row("web/4", {20, -8, 150, 16}),
                                                 row("web/5", lastRow)},
                     2),
                 "web.scrollBounds", Rect{0, -387, 305, 1497}),
        {{"web.overflowX", "hidden"}, {"web.overflowY", "scroll"}});
    return clipping(box("web/1", {0, 0, 300, 800}, {scroller}), "hidden", "hidden");
  };
  EXPECT_TRUE(judged(menu({20, 40, 150, 16})).empty());
  std::vector<Finding> findings = judged(menu({20, 40, 295, 16}));
  ASSERT_EQ(findings.size(), 1u) << "a row the scroll area shows running under the panel's edge is cut";
  EXPECT_EQ(findings[0].nodeID, "web/2");
  EXPECT_EQ(findings[0].severity, Finding::Severity::error);
}

TEST(WebClippingRuleTest, APictureLargerThanItsWindowAndPlacedToShowOnePartIsNotCut) {
  // 18 x 18 windows onto a 90 x 18 sprite sheet, drawn as an image or as a box's background image.
  SemanticNode sheet = element("web/2", Role::Kind::image, {0, 0, 90, 18}, 2, "img");
  SemanticNode painted = withAttributes(box("web/2", {0, 0, 90, 18}, {}, 2), {{"web.decorationPainted", true}});
  auto at = [](SemanticNode node, double x, double y) {
    node.frame.x = x;
    node.frame.y = y;
    return node;
  };
  SemanticNode words = element("web/2", Role::Kind::text, {-20, 2, 90, 14}, 2, "#text");
  words.text = "A caption cut by its window";
  struct Case {
    const char* name;
    SemanticNode content;
    std::size_t findings;
  };
  const Case cases[] = {
      {"the third icon of an image sheet", at(sheet, -36, 0), 0},
      {"the third icon of a painted sheet", at(painted, -36, 0), 0},
      {"a strip panned up the block axis", at(element("web/2", Role::Kind::image, {0, 0, 18, 90}, 2, "img"), 0, -18), 0},
      {"the first icon: the sheet starts at the window's start and runs off its end", at(sheet, 0, 0), 1},
      {"a picture smaller than its window half past its start", at(element("web/2", Role::Kind::image, {0, 0, 12, 12}, 2, "img"), -6, 0), 1},
      {"text cut by the window", words, 1},
  };
  for (const Case& c : cases) {
    SemanticNode window = clipping(box("web/1", {0, 0, 18, 18}, {c.content}), "hidden", "hidden");
    EXPECT_EQ(judged(window).size(), c.findings) << c.name;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
