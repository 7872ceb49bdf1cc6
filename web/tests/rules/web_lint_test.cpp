#include "web/rules/web_lint.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/devtools/web_browser_error.hpp"
#include "web/rules/finding_accumulator.hpp"
#include "web/rules/overlap_contexts.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web::WebLint {
namespace {
namespace QUORBELUI_TEST_UNIT {

using quorbelui::testing::hidden;
using testing::element;
using testing::page;
using testing::positioned;
using testing::withAttributes;
using testing::withRect;

constexpr Rect kViewport{0, 0, 390, 844};

SemanticNode box(std::string id, Rect frame, std::vector<SemanticNode> children = {}, double depth = 2) {
  return element(std::move(id), Role::Kind::container, frame, depth, "div", std::move(children));
}
SemanticNode button(std::string id, Rect frame) {
  return element(std::move(id), Role::Kind::button, frame, 4, "button");
}
SemanticNode document(std::vector<SemanticNode> children) {
  return element("", Role::Kind::container, kViewport, 0, "html", std::move(children));
}

// A line of text measured as one text fragment.
SemanticNode line(std::string id, Rect frame) {
  SemanticNode node =
      withAttributes(element(std::move(id), Role::Kind::text, frame, 4, "#text"), {{"web.textFragmentCount", 1.0}});
  return withRect(std::move(node), "web.textFragment0", frame);
}

// A scroll container at (0, 100) showing 200 pt of 1,000 pt of content.
SemanticNode scroller(std::vector<SemanticNode> children) {
  SemanticNode node =
      withAttributes(box("web/s", {0, 100, 390, 200}, std::move(children), 3), {{"web.overflowY", "auto"}});
  node = withRect(std::move(node), "web.scrollBounds", Rect{0, 100, 390, 1000});
  return withRect(std::move(node), "web.scrollViewport", Rect{0, 100, 390, 200});
}

std::vector<std::string> messages(const Quorbel& quorbel) {
  std::vector<std::string> out;
  for (const Finding& finding : quorbel.findings) out.push_back(finding.rule + ": " + finding.message);
  return out;
}

Quorbel linted(SemanticNode tree, std::int64_t units = kStandardWorkBudget) {
  return run(std::move(tree), "web/test", kViewport, units);
}

TEST(WebLintTest, ScrolledOutContentIsJudgedInItsScrollContainersContextOnly) {
  SemanticNode tree = page({document({scroller({line("web/1", {10, 500, 100, 20}), line("web/2", {50, 505, 100, 20})}),
                                      button("web/4", {10, 495, 60, 20})})});
  Quorbel quorbel = linted(tree);
  std::vector<std::string> expected = {
      "sibling-overlap: 'web/2' overlaps sibling 'web/1' by 60.0 x 15.0 pt. Not confirmed in the browser: no hit test "
      "showed the text or control of either element under the other."};
  EXPECT_EQ(messages(quorbel), expected)
      << "the scrolled-out lines paint nothing on the page, so web/4 meets neither; they meet each other in the "
         "scroll container's context";
  EXPECT_EQ(quorbel.tree, tree);
  EXPECT_EQ(quorbel.scenario, "web/test");
  EXPECT_EQ(quorbel.status, Quorbel::Status::pass) << "geometry alone is a warning";
}

TEST(WebLintTest, PaintClipsFollowScrollViewportsAndFixedElementsDropThem) {
  SemanticNode content = button("web/1", {10, 250, 60, 100});
  SemanticNode fixed = withAttributes(button("web/2", {10, 250, 60, 100}), {{"web.position", "fixed"}});
  SemanticNode tree = page({document({scroller({content, fixed})})});
  SemanticNode annotated = annotatePaintClips(tree, std::nullopt, {}, {}, false);
  const SemanticNode& scrolled = annotated.children[0].children[0].children[0];
  EXPECT_EQ(rectAttribute("web.paintClip", scrolled.attributes), (Rect{10, 250, 60, 50}));
  EXPECT_EQ(rectAttribute("web.paintClip", annotated.children[0].children[0].children[1].attributes), std::nullopt);
}

// A list item of the scroller, a link with one line of text; the scroller shows it down to y = 300.
SemanticNode listItem(std::string id, Rect frame, Rect text) {
  SemanticNode label = line("", text);
  label.text = "Third item";
  return element(std::move(id), Role::Kind::button, frame, 5, "a", {std::move(label)});
}
// A 24 x 24 window at (10, 400) that clips the image inside it.
SemanticNode spriteWindow(SemanticNode image) {
  return withAttributes(box("", {10, 400, 24, 24}, {std::move(image)}, 3),
                        {{"web.overflowX", "hidden"}, {"web.overflowY", "hidden"}});
}
SemanticNode labelled(SemanticNode control) {
  SemanticNode label = line("", control.frame);
  label.text = "Go";
  control.children.push_back(std::move(label));
  return control;
}

TEST(WebLintTest, OverlapComparesOnlyThePartsThatClipsShow) {
  struct Case {
    const char* name;
    std::vector<SemanticNode> content;
    std::vector<std::string> expected;
  };
  const SemanticNode item = listItem("web/3", {10, 260, 200, 60}, {10, 285, 120, 20});
  const SemanticNode sprite = element("web/7", Role::Kind::image, {-14, 400, 96, 24}, 4, "img");
  // What the clips hide: the item below the list's bottom edge, the sprite sheet beside its window.
  const Rect hiddenParts[] = {{10, 300, 200, 20}, {-14, 400, 24, 24}, {34, 400, 48, 24}};
  const std::string unconfirmed =
      ". Not confirmed in the browser: no hit test showed the text or control of either element under the other.";
  const Case cases[] = {
      {"a button below the list meets only the part of an item scrolled out of view",
       {scroller({item}), labelled(button("web/4", {10, 302, 80, 20}))},
       {}},
      {"a button over the shown part of the item's text",
       {scroller({item}), labelled(button("web/4", {60, 288, 60, 20}))},
       {"sibling-overlap: 'web/4' overlaps sibling 'web/s' by 60.0 x 12.0 pt" + unconfirmed}},
      {"a neighbour of a sprite sheet meets only the part its window hides",
       {box("", {0, 400, 390, 24}, {spriteWindow(sprite), labelled(button("web/8", {34, 400, 60, 24}))})},
       {}},
      {"a neighbour over the part of the sprite its window shows",
       {box("", {0, 400, 390, 24}, {spriteWindow(sprite), labelled(button("web/8", {20, 400, 60, 24}))})},
       {"sibling-overlap: 'web/8' overlaps sibling 'root/container[0]/container[0]/container[0]' by 14.0 x 24.0 pt" +
        unconfirmed}},
      {"two unclipped siblings",
       {labelled(button("web/5", {10, 500, 80, 20})), labelled(button("web/6", {50, 505, 80, 20}))},
       {"sibling-overlap: 'web/6' overlaps sibling 'web/5' by 40.0 x 15.0 pt" + unconfirmed}},
  };
  for (const Case& each : cases) {
    Judgement judgement = judge(page({document(each.content)}), "web/test", kViewport, kStandardWorkBudget, {});
    EXPECT_EQ(messages(judgement.quorbel), each.expected) << each.name;
    EXPECT_EQ(judgement.probes.empty(), each.expected.empty()) << each.name;
    // The hit tests sample only what the browser draws.
    for (const CoverProbe& probe : judgement.probes)
      for (const Rect& hiddenPart : hiddenParts)
        EXPECT_FALSE(probe.point.x > hiddenPart.x && probe.point.x < hiddenPart.maxX() &&
                     probe.point.y > hiddenPart.y && probe.point.y < hiddenPart.maxY())
            << each.name << ": a probe at " << probe.point.x << ", " << probe.point.y;
  }
}

TEST(WebLintTest, OffscreenIsJudgedPerDocumentScrollAndFixedScope) {
  SemanticNode below = button("web/1", {10, 1200, 60, 40});
  SemanticNode tall = withRect(document({below}), "web.documentBounds", Rect{0, 0, 390, 2000});
  EXPECT_TRUE(linted(page({tall})).findings.empty()) << "inside the document bounds";
  std::vector<std::string> offscreen = messages(linted(page({document({below})})));
  ASSERT_EQ(offscreen.size(), 1u);
  EXPECT_EQ(offscreen[0].rfind("offscreen: ", 0), 0u);

  SemanticNode deep = button("web/2", {10, 1050, 60, 40});
  EXPECT_TRUE(linted(page({document({scroller({deep})})})).findings.empty()) << "inside the scroll bounds";
  SemanticNode beyond = button("web/3", {10, 1200, 60, 40});
  EXPECT_EQ(linted(page({document({scroller({beyond})})})).findings.size(), 1u);

  SemanticNode escaping = positioned(button("web/4", {10, 1200, 60, 40}), 4, 4, 0);
  SemanticNode scrolledTall = withRect(document({scroller({escaping})}), "web.documentBounds", Rect{0, 0, 390, 2000});
  EXPECT_TRUE(linted(page({scrolledTall})).findings.empty()) << "judged in the document, outside the scroller";

  SemanticNode pinned = withAttributes(button("web/5", {10, 1200, 60, 40}), {{"web.position", "fixed"}});
  EXPECT_EQ(linted(page({withRect(document({pinned}), "web.documentBounds", Rect{0, 0, 390, 2000})})).findings.size(),
            1u)
      << "a fixed element is judged against the viewport";
}

TEST(WebLintTest, ContentParkedFarOutsideItsDocumentOverlapsNothing) {
  // Two boxes a chart measures its labels in, laid over each other out of the flow at `top`, in a document 2,000 pt
  // tall seen through the 844 pt viewport, below a line of the page.
  auto measuring = [](double top) {
    SemanticNode first = positioned(box("web/1", {0, top, 80, 20}, {line("web/3", {0, top, 60, 20})}, 3), 3, 3, 0);
    SemanticNode second = positioned(box("web/2", {20, top, 80, 20}, {line("web/4", {20, top, 60, 20})}, 3), 3, 3, 0);
    SemanticNode html = withRect(document({line("web/5", {0, 0, 200, 20}), std::move(first), std::move(second)}),
                                 "web.documentBounds",
                                 Rect{0, 0, 390, 2000});
    return messages(linted(page({withRect(std::move(html), "web.documentViewport", kViewport)})));
  };
  EXPECT_EQ(measuring(-9988), std::vector<std::string>{}) << "parked far above the page";
  const std::vector<std::string> shown = measuring(100);
  ASSERT_EQ(shown.size(), 1u) << "the same boxes in view";
  EXPECT_EQ(shown[0].rfind("sibling-overlap: 'web/2' overlaps sibling 'web/1'", 0), 0u) << shown[0];
}

TEST(WebLintTest, ContentAFixedMenuScrollsIntoViewIsNotOffscreen) {
  // A menu fixed to the viewport whose list hides its overflow: a script or focus scrolls the rows below into view.
  auto menu = [](std::optional<Rect> hiddenScroll, double rowY) {
    SemanticNode list = withAttributes(box("web/l", {0, 80, 260, 764}, {button("web/1", {10, rowY, 200, 40})}, 4),
                                       {{"web.overflowY", "hidden"}});
    if (hiddenScroll) list = withRect(std::move(list), "web.hiddenScrollBounds", *hiddenScroll);
    return withAttributes(box("web/m", {0, 0, 260, 844}, {list}, 3), {{"web.position", "fixed"}});
  };
  const Rect scrollArea{0, 80, 260, 1000};
  for (const std::string& message : messages(linted(page({document({menu(scrollArea, 900)})}))))
    EXPECT_EQ(message.rfind("offscreen: ", 0), std::string::npos) << "inside the list's scroll area: " << message;
  for (const std::string& message : messages(linted(page({document({menu(std::nullopt, 900)})}))))
    EXPECT_EQ(message.rfind("offscreen: ", 0), std::string::npos)
        << "a list that does not scroll hides the row below it: " << message;
  for (const std::string& message : messages(linted(page({document({menu(scrollArea, 1200)})}))))
    EXPECT_EQ(message.rfind("offscreen: ", 0), std::string::npos)
        << "past the end of what the list scrolls to, the row is hidden by the list: " << message;
}

TEST(WebLintTest, AScrollAreaOfNoExtentIsNoSurfaceToReportOn) {
  // A chart's legend box styled to scroll and laid out with no height, empty or holding an entry.
  auto legend = [](std::vector<SemanticNode> entries) {
    SemanticNode node = withAttributes(box("web/g", {10, 300, 209, 0}, std::move(entries), 3), {{"web.overflowY", "auto"}});
    node = withRect(std::move(node), "web.scrollBounds", Rect{10, 300, 209, 0});
    return withRect(std::move(node), "web.scrollViewport", Rect{10, 300, 209, 0});
  };
  auto offscreen = [](const Quorbel& quorbel) {
    std::vector<std::string> out;
    for (const std::string& message : messages(quorbel))
      if (message.rfind("offscreen: ", 0) == 0) out.push_back(message);
    return out;
  };
  const SemanticNode title = button("web/0", {10, 10, 60, 20});
  EXPECT_EQ(messages(linted(page({document({title, legend({})})}))), std::vector<std::string>{});
  EXPECT_EQ(offscreen(linted(page({document({title, legend({button("web/1", {10, 300, 60, 20})})})}))),
            std::vector<std::string>{})
      << "what the area holds is judged against the page's viewport, inside which it lies";
  const SemanticNode below = button("web/2", {10, 900, 60, 20});
  EXPECT_EQ(offscreen(linted(page({document({title, below, legend({button("web/1", {10, 300, 60, 20})})})}))),
            std::vector<std::string>{"offscreen: 'web/2' is visible but sits entirely outside the 390 x 844 pt "
                                     "viewport (frame origin 10, 900)"})
      << "the page beside it is still judged";
}

TEST(WebLintTest, ADrawingsPartIsCutOnlyWhereItsClipPathLetsItPaint) {
  // A clock's dial: a strip of numbers that reaches past the drawing's bottom edge, which its clip path confines
  // to the face.
  struct Case {
    const char* name;
    std::optional<Rect> region;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"no clip path: the drawing's edge cuts the numbers", std::nullopt, {"clipped-content web/g"}},
      {"a clip path inside the drawing", Rect{58, 58, 200, 200}, {}},
      {"a clip path that passes the drawing's edge, where the numbers are cut",
       Rect{58, 150, 200, 200},
       {"clipped-content web/g"}},
  };
  for (const Case& c : cases) {
    SemanticNode dial = box(
        "web/g", {20, 100, 250, 300},
        {line("web/12", {100, 120, 50, 40}), line("web/9", {100, 290, 25, 40}), line("web/6", {100, 350, 25, 40})}, 3);
    if (c.region) dial = withRect(std::move(dial), "web.clipPathRegion", *c.region);
    // The face starts the clock on a click: the drawing keeps its parts.
    SemanticNode face = withAttributes(element("web/f", Role::Kind::container, {58, 58, 200, 200}, 3, "circle"),
                                       {{"web.isClickable", true}});
    SemanticNode drawing = withAttributes(element("web/s", Role::Kind::image, {8, 8, 300, 300}, 2, "svg", {dial, face}),
                                          {{"web.overflowX", "hidden"}, {"web.overflowY", "hidden"}});
    std::vector<std::string> found;
    for (const Finding& finding : linted(page({document({drawing})})).findings)
      if (finding.rule == "clipped-content") found.push_back(finding.rule + " " + finding.nodeID);
    EXPECT_EQ(found, c.expected) << c.name;
  }
}

// A slider's arrow: a link sized to nothing that hides its overflow until hovered, holding an icon whose stroke
// reaches past the icon's box. Nothing of it paints, so nothing of its paint is unverified; the same icon shown is.
TEST(WebLintTest, ADrawingInsideABoxThatClipsToNothingLeavesNoPaintUnverified) {
  auto arrow = [](Rect link) {
    SemanticNode stroke = element("", Role::Kind::container, {38, 699, 17, 28}, 5, "polyline");
    SemanticNode icon = withAttributes(element("web/s", Role::Kind::image, {40, 700, 14, 24}, 4, "svg", {stroke}),
                                       {{"web.overflowX", "hidden"}, {"web.overflowY", "hidden"}});
    return withAttributes(element("web/a", Role::Kind::button, link, 3, "a", {icon}),
                          {{"web.overflowX", "hidden"}, {"web.overflowY", "hidden"}});
  };
  auto unverified = [](SemanticNode link) {
    std::vector<std::string> found;
    for (const Finding& finding : linted(page({document({std::move(link)})})).findings)
      if (finding.rule == "web-paint-unverified") found.push_back(finding.nodeID);
    return found.size();
  };
  EXPECT_EQ(unverified(arrow({40, 700, 0, 0})), 0u);
  EXPECT_EQ(unverified(arrow({30, 690, 40, 40})), 1u);
}

TEST(WebLintTest, ProbeCheckBudgetAndDeduplication) {
  std::vector<std::string> vacuous = messages(linted(page({document({hidden(button("web/1", {0, 0, 60, 40}))})})));
  ASSERT_FALSE(vacuous.empty());
  EXPECT_EQ(vacuous[0].rfind("vacuous-quorbel: ", 0), 0u) << "the probe check comes first";

  // A switch drawn by empty boxes around a checkbox of no size at opacity zero: Tab and clicks reach the checkbox.
  auto switchAround = [](SemanticNode checkbox) {
    return document({element("", Role::Kind::container, {0, 24, 36, 24}, 3, "label",
                             {std::move(checkbox), box("", {0, 29, 36, 14}, {}, 4), box("", {0, 26, 20, 20}, {}, 4)})});
  };
  const SemanticNode checkbox = element("web/s1", Role::Kind::toggle, {0, 24, 0, 0}, 4, "input");
  struct Case {
    const char* name;
    SemanticNode page;
    bool vacuous;
  };
  const Case cases[] = {
      {"a transparent checkbox that takes focus",
       switchAround(withAttributes(hidden(checkbox), {{"web.transparent", true}})), false},
      {"a checkbox hidden by its display", switchAround(hidden(checkbox)), true},
      {"a transparent checkbox that is disabled",
       switchAround(withAttributes(hidden(checkbox), {{"web.transparent", true}, {"web.enabled", false}})), true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found = messages(linted(page({c.page})));
    const bool isVacuous = !found.empty() && found[0].rfind("vacuous-quorbel: ", 0) == 0;
    EXPECT_EQ(isVacuous, c.vacuous) << c.name;
  }

  try {
    linted(page({}), 0);
    ADD_FAILURE() << "a budget of 0 was enough";
  } catch (const WebBrowserError& error) {
    EXPECT_EQ(std::string(error.what()),
              "web operation unavailable: web overlap inspection exceeded its bounded work budget");
  }
  EXPECT_NO_THROW(linted(page({}), 1));

  FindingAccumulator accumulator({{"r", Finding::Severity::error, "n", "m", std::nullopt},
                                  {"r", Finding::Severity::error, "n", "m", std::nullopt}});
  accumulator.add({"r", Finding::Severity::error, "n", "m", std::nullopt});
  accumulator.add({"r", Finding::Severity::error, "n", "m", std::string("other")});
  accumulator.add({"r", Finding::Severity::warning, "n", "m", std::nullopt});
  EXPECT_EQ(accumulator.values.size(), 4u);
}

TEST(WebLintTest, InlineElementsLeftOutOfTheCaptureAreNotComparedAndSaySo) {
  SemanticNode link = withAttributes(element("web/2", Role::Kind::container, {0, 0, 80, 20}, 4, "a"),
                                     {{"web.inlineCandidate", true}, {"web.inlineUnmeasured", true}});
  std::vector<std::string> found = messages(linted(page({document({link, button("web/3", {10, 0, 80, 20})})})));
  EXPECT_EQ(found, (std::vector<std::string>{
                       "web-paint-unverified: 'web/root' holds 1 inline elements that moved while they were "
                       "measured or were too many to measure; their line boxes are left out and they are not "
                       "compared for overlap"}));
}

TEST(WebLintTest, ANodeAFindingNamesCarriesItsCssSelector) {
  auto step = [](SemanticNode node, const char* selector) {
    return withAttributes(std::move(node), {{"web.selectorStep", selector}});
  };
  SemanticNode tiny = step(button("web/9", {10, 10, 6, 6}), "button.close:nth-of-type(2)");
  tiny.attributes.insert_or_assign("web.domDepth", 6.0);  // an element between it and its list item is not in the tree
  SemanticNode item = step(box("", {0, 0, 300, 40}, {tiny, button("", {16, 10, 60, 20})}, 4), "li:nth-of-type(3)");
  SemanticNode list = step(box("", {0, 0, 300, 40}, {item}, 3), "ul.menu:nth-of-type(1)");
  SemanticNode main = step(box("", {0, 0, 390, 844}, {list}, 2), "#main");
  Quorbel quorbel = linted(page({document({step(box("", {0, 0, 390, 844}, {main}, 1), "body")})}));
  ASSERT_TRUE(quorbel.tree);
  std::map<std::string, std::string> selectors;
  for (const SemanticNode* node : quorbel.tree->flattened())
    if (const AttributeValue* selector = node->attribute("web.selector")) selectors[node->id] = *selector->stringIf();
  EXPECT_EQ(selectors, (std::map<std::string, std::string>{
                           {"web/9", "#main > ul.menu:nth-of-type(1) > li:nth-of-type(3) button.close:nth-of-type(2)"}}));
}

TEST(WebLintTest, SuggestionsAreWordedForPages) {
  Quorbel quorbel = linted(page(
      {document({button("web/1", {10, 10, 6, 6}), button("", {16, 10, 60, 20}), button("web/2", {10, 40, 0, 20})})}));
  std::map<std::string, std::string> suggestions;
  for (const Finding& finding : quorbel.findings) suggestions[finding.rule] = finding.suggestion.value_or("");
  EXPECT_EQ(suggestions["tap-target"], "Make the control at least 12 x 12 pt with min-width and min-height, or padding.");
  EXPECT_EQ(suggestions["zero-size"],
            "Give the element a width and height, or hide it with display: none while it has nothing to show.");

  Quorbel empty = linted(page({document({box("", {0, 0, 100, 100})})}));
  ASSERT_FALSE(empty.findings.empty());
  EXPECT_EQ(empty.findings[0].rule, "vacuous-quorbel");
  EXPECT_EQ(empty.findings[0].suggestion,
            "Verify a page that shows its content as elements (text, controls, images or named drawings); a page that "
            "is empty, hidden or drawn only on a canvas gives the rules nothing to judge.");
}

TEST(WebLintTest, ContentParkedOutOfTheWayIsHiddenNotOffscreen) {
  SemanticNode skipLink = withAttributes(button("web/1", {0, -40, 120, 30}), {{"web.position", "absolute"}});
  SemanticNode parked = withAttributes(button("web/2", {-100000, 10, 120, 30}), {{"web.position", "absolute"}});
  SemanticNode lost = withAttributes(button("web/3", {-300, 10, 60, 30}), {{"web.position", "absolute"}});
  SemanticNode note =
      withAttributes(box("web/4", {0, -40, 120, 30}), {{"web.position", "absolute"}, {"color.background", "#fff3cd"}});
  std::vector<std::string> found = messages(linted(page({document({skipLink, parked, lost, note})})));
  std::vector<std::string> offscreen;
  for (const std::string& message : found)
    if (message.starts_with("offscreen: ")) offscreen.push_back(message.substr(11, 7));
  EXPECT_EQ(offscreen, (std::vector<std::string>{"'web/3'", "'web/4'"}))
      << "a control just beside the page and a box above it that never takes focus stay offscreen";
}

TEST(WebLintTest, AControlFixedBeforeTheViewportsStartEdgeIsAKeyboardProxyNotOffscreen) {
  auto fixed = [](SemanticNode node) { return withAttributes(std::move(node), {{"web.position", "fixed"}}); };
  struct Case {
    const char* name;
    SemanticNode content;
    std::vector<std::string> offscreen;
  };
  const Case cases[] = {
      {"a radio fixed left of the viewport that takes the arrow keys", fixed(button("web/1", {-120, 172, 12, 13})), {}},
      {"a note fixed left of the viewport that takes no focus",
       fixed(withAttributes(box("web/1", {-120, 172, 100, 30}), {{"color.background", "#fff3cd"}})),
       {"'web/1'"}},
      {"a control fixed just past the right edge", fixed(button("web/1", {395, 172, 12, 13})), {"'web/1'"}},
      {"a control fixed just below the bottom edge", fixed(button("web/1", {10, 850, 12, 13})), {"'web/1'"}},
      {"a control placed left of the page in its flow, not fixed",
       withAttributes(button("web/1", {-120, 172, 12, 13}), {{"web.position", "absolute"}}),
       {"'web/1'"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> offscreen;
    for (const std::string& message : messages(linted(page({document({button("web/0", {10, 10, 60, 30}), c.content})}))))
      if (message.starts_with("offscreen: ")) offscreen.push_back(message.substr(11, 7));
    EXPECT_EQ(offscreen, c.offscreen) << c.name;
  }
}

TEST(WebLintTest, ABoxOffThePageIsOffscreenOnlyWhenItShowsSomething) {
  // Each box is parked left of the page, where a script measures with it.
  const Rect parked{-300, 300, 200, 200};
  auto absoluteBox = [&](std::vector<SemanticNode> children, const Attributes& attributes = {}) {
    SemanticNode node = withAttributes(box("web/1", parked, std::move(children), 3), {{"web.position", "absolute"}});
    return withAttributes(std::move(node), attributes);
  };
  auto scrolling = [&](SemanticNode node) {
    node = withAttributes(std::move(node), {{"web.overflowX", "scroll"}, {"web.overflowY", "scroll"}});
    node = withRect(std::move(node), "web.scrollBounds", Rect{-300, 300, 185, 400});
    return withRect(std::move(node), "web.scrollViewport", Rect{-300, 300, 185, 185});
  };
  SemanticNode unpainted = line("web/2", {-290, 310, 80, 20});
  unpainted.attributes.insert_or_assign("web.glyphsUnpainted", true);
  struct Case {
    const char* name;
    SemanticNode content;
    std::vector<std::string> offscreen;
  };
  const Case cases[] = {
      {"an empty box that scrolls, measuring a scroll bar", scrolling(absoluteBox({})), {}},
      {"an empty box holding an empty box", absoluteBox({box("web/2", {-300, 300, 185, 400}, {}, 4)}), {}},
      {"a box holding text its glyphs do not paint", absoluteBox({unpainted}), {}},
      {"a box holding text", absoluteBox({line("web/2", {-290, 310, 80, 20})}), {"'web/1'", "'web/2'"}},
      {"a box holding a control", absoluteBox({button("web/2", {-290, 310, 60, 30})}), {"'web/1'", "'web/2'"}},
      {"a box holding an image",
       absoluteBox({element("web/2", Role::Kind::image, {-290, 310, 40, 40}, 4, "img")}),
       {"'web/1'", "'web/2'"}},
      {"a box that paints a background", absoluteBox({}, {{"color.background", "#e91e63"}}), {"'web/1'"}},
      {"a box that paints a border", absoluteBox({}, {{"web.decorationPainted", true}}), {"'web/1'"}},
      {"an empty box that takes focus", absoluteBox({}, {{"web.isFocusable", true}}), {"'web/1'"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> offscreen;
    for (const std::string& message :
         messages(linted(page({document({button("web/0", {10, 10, 60, 30}), c.content})}))))
      if (message.starts_with("offscreen: ")) offscreen.push_back(message.substr(11, 7));
    EXPECT_EQ(offscreen, c.offscreen) << c.name;
  }
}

TEST(WebLintTest, AFixedDrawerSlidOutPastTheViewportsEdgeIsHiddenNotOffscreen) {
  // The document is 375 pt wide: a scroll bar takes the last 15 pt of the 390 pt viewport.
  auto fixed = [](std::string id, Rect frame, std::vector<SemanticNode> children) {
    return withAttributes(box(std::move(id), frame, std::move(children), 3), {{"web.position", "fixed"}});
  };
  struct Case {
    const char* name;
    SemanticNode content;
    std::vector<std::string> offscreen;
  };
  const Case cases[] = {
      {"a drawer slid out to the right, under the scroll bar",
       fixed("web/1", {375, 50, 250, 700}, {button("web/2", {392, 60, 20, 20})}),
       {}},
      {"a bar slid up above the top", fixed("web/1", {0, -50, 375, 50}, {button("web/2", {10, -40, 20, 20})}), {}},
      {"a toolbar whose last button spills past the edge",
       fixed("web/1", {0, 0, 375, 50}, {button("web/2", {10, 10, 20, 20}), button("web/3", {400, 10, 20, 20})}),
       {"'web/3'"}},
      {"a drawer left a gap away from the edge",
       fixed("web/1", {400, 50, 250, 700}, {button("web/2", {417, 60, 20, 20})}),
       {"'web/1'", "'web/2'"}},
      {"a message laid out at the bottom, translated below it",
       withRect(fixed("web/1", {100, 852, 200, 28}, {button("web/2", {260, 856, 30, 20})}), "web.layoutBox",
                Rect{100, 816, 200, 28}),
       {}},
      {"a message laid out below the bottom and translated further",
       withRect(fixed("web/1", {100, 952, 200, 28}, {button("web/2", {260, 956, 30, 20})}), "web.layoutBox",
                Rect{100, 900, 200, 28}),
       {"'web/1'", "'web/2'"}},
  };
  for (const Case& c : cases) {
    SemanticNode content = box("", {0, 0, 375, 2000}, {c.content});
    SemanticNode tree = page({withRect(document({content}), "web.documentBounds", Rect{0, 0, 375, 2000})});
    std::vector<std::string> offscreen;
    for (const std::string& message : messages(linted(std::move(tree))))
      if (message.starts_with("offscreen: ")) offscreen.push_back(message.substr(11, 7));
    EXPECT_EQ(offscreen, c.offscreen) << c.name;
  }
}

TEST(WebLintTest, AFixedDrawerSlidOutPastTheViewportsEdgeIsHiddenForEveryRule) {
  // A settings drawer fixed to the viewport, its close button's icon not loaded (0 x 0) and colour swatches that
  // take clicks but not focus. The document is 375 pt wide: a scroll bar takes the last 15 pt of the viewport.
  auto drawer = [](Rect frame) {
    SemanticNode close = button("web/2", {frame.x + 17, frame.y + 10, 0, 0});
    SemanticNode swatch = withAttributes(box("web/3", {frame.x + 17, frame.y + 40, 24, 24}, {}, 4),
                                         {{"web.isClickable", true}, {"color.background", "#e91e63"}});
    return withAttributes(box("web/1", frame, {close, swatch}, 3), {{"web.position", "fixed"}});
  };
  auto rules = [](SemanticNode fixed) {
    SemanticNode content = box("", {0, 0, 375, 2000}, {line("web/4", {10, 10, 200, 20}), std::move(fixed)});
    SemanticNode tree = page({withRect(document({content}), "web.documentBounds", Rect{0, 0, 375, 2000})});
    std::vector<std::string> found;
    for (const Finding& finding : linted(std::move(tree)).findings)
      found.push_back(finding.rule + " " + finding.nodeID);
    return found;
  };
  EXPECT_EQ(rules(drawer({375, 0, 250, 844})), std::vector<std::string>{})
      << "slid out to the right, under the scroll bar: nothing of it is in view until the page slides it back";
  EXPECT_EQ(rules(drawer({125, 0, 250, 844})),
            (std::vector<std::string>{"zero-size web/2", "keyboard-focus-order web/3"}))
      << "the same drawer slid in is judged";
  EXPECT_EQ(rules(drawer({0, -10000, 375, 146})), std::vector<std::string>{})
      << "parked far above the viewport until it opens, as a dialog at top: -10000px";
  EXPECT_EQ(rules(drawer({0, -300, 375, 146})),
            (std::vector<std::string>{"zero-size web/2", "keyboard-focus-order web/3", "offscreen web/1",
                                      "offscreen web/3"}))
      << "a drawer lost just above the viewport, away from its edge, is judged";
}

TEST(WebLintTest, PartsOfA3DSceneAreShownByItsCameraNotOffscreen) {
  SemanticNode step = withAttributes(box("web/1", {-200, 10, 400, 100}, {line("web/2", {-200, 10, 60, 30})}),
                                     {{"web.position", "absolute"}, {"web.inScene", true}});
  SemanticNode flat = withAttributes(box("web/3", {-200, 200, 400, 100}, {line("web/4", {-200, 200, 60, 30})}),
                                     {{"web.position", "absolute"}});
  std::vector<std::string> offscreen;
  for (const std::string& message : messages(linted(page({document({step, flat})}))))
    if (message.starts_with("offscreen: ")) offscreen.push_back(message.substr(11, 7));
  EXPECT_EQ(offscreen, (std::vector<std::string>{"'web/4'"}))
      << "a part of a scene leaves the viewport until its step is shown; content of a flat transform stays offscreen";
}

TEST(WebLintTest, AMenusBoxBoundsNothingThePagePaintsOutsideIt) {
  // A list marker hangs left of its menu item, outside the menu's box but on the page.
  SemanticNode marker = box("web/2", {3, 103, 1, 19}, {}, 5);
  SemanticNode item = element("web/3", Role::Kind::listRow, {11, 100, 100, 25}, 4, "li", {marker});
  SemanticNode lost = withAttributes(element("web/4", Role::Kind::listRow, {11, 900, 100, 25}, 4, "li"),
                                     {{"color.background", "#eeeeee"}});
  SemanticNode menu = element("web/1", Role::Kind::menu, {10, 99, 102, 127}, 3, "ul", {item, lost});
  std::vector<std::string> offscreen;
  for (const std::string& message : messages(linted(page({document({menu})}))))
    if (message.starts_with("offscreen: ")) offscreen.push_back(message.substr(11, 7));
  EXPECT_EQ(offscreen, (std::vector<std::string>{"'web/4'"}))
      << "the marker is painted on the page beside the menu; an item below the page stays offscreen";
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web::WebLint
