// Overlap judged by what the browser shows: the points a pair is probed at,
// and how the answers (none, confirmed, dismissed) decide its finding.

#include "web/rules/cover_confirmation.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/rules/glyph_bands.hpp"
#include "web/rules/overlap_measurement.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web::WebLint {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::absolute;
using testing::element;
using testing::findingLine;
using testing::measuredText;
using testing::withAttributes;
using testing::page;
using testing::withRect;

SemanticNode box(std::string id, Rect frame, std::vector<SemanticNode> children = {}, std::string tag = "div") {
  return element(std::move(id), Role::Kind::container, frame, 3, std::move(tag), std::move(children));
}
SemanticNode button(std::string id, Rect frame, std::vector<SemanticNode> children = {}) {
  return element(std::move(id), Role::Kind::button, frame, 3, "button", std::move(children));
}
SemanticNode field(std::string id, Rect frame) {
  SemanticNode node = element(std::move(id), Role::Kind::textField, frame, 3, "input");
  node.text = "Search";
  return node;
}
SemanticNode image(std::string id, Rect frame) { return element(std::move(id), Role::Kind::image, frame, 3, "img"); }

enum class Browser { absent, confirms, dismisses };

struct Inspection {
  std::vector<std::string> findings;
  std::vector<CoverProbe> probes;
};

// The overlap inspection as a session runs it in a viewport of 390 x 844 pt: without answers, then with the
// browser's answer to every probe.
Inspection inspected(std::vector<SemanticNode> content, Browser browser) {
  const SemanticNode root = withGlyphBands(page({box("", {0, 0, 390, 844}, std::move(content))}));
  LintContext context;
  context.viewport = {0, 0, 390, 844};
  OverlapConfirmation asked;
  OverlapCauses firstCauses;
  WorkBudget first(1'000'000);
  std::vector<Finding> findings = inspectOverlaps(root, context, first, asked, firstCauses);
  if (browser != Browser::absent) {
    OverlapConfirmation answered;
    for (const CoverProbe& probe : asked.probes) answered.evidence[probe.pair] = browser == Browser::confirms;
    OverlapCauses causes;
    WorkBudget second(1'000'000);
    findings = inspectOverlaps(root, context, second, answered, causes);
  }
  Inspection out{{}, asked.probes};
  for (const Finding& finding : findings) out.findings.push_back(findingLine(finding));
  return out;
}

TEST(CoverConfirmationTest, AnOverlapIsAnErrorOnlyWhereTheBrowserFindsTextCovered) {
  const std::string geometry =
      "warning sibling-overlap: 'web/2' overlaps sibling 'web/1' by 50.0 x 20.0 pt. Not confirmed in the browser: no "
      "hit test showed the text or control of either element under the other.";
  const std::string confirmed = "error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 50.0 x 20.0 pt";
  // Two labelled buttons on top of each other: Save's label runs under Delete.
  const std::vector<SemanticNode> buttons = {
      button("web/1", {0, 0, 100, 20}, {measuredText("", {20, 2, 60, 16})}),
      absolute(button("web/2", {50, 0, 100, 20}, {measuredText("", {70, 2, 60, 16})}))};
  struct Case {
    const char* name;
    std::vector<SemanticNode> content;
    Browser browser;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"geometry alone", buttons, Browser::absent, {geometry}},
      {"the browser hits Delete over Save's label", buttons, Browser::confirms, {confirmed}},
      {"the browser hits each label where it lies", buttons, Browser::dismisses, {}},
      {"an icon at the edge of a search field",
       {field("web/1", {0, 0, 200, 30}), absolute(image("web/2", {176, 7, 16, 16}))},
       Browser::absent,
       {}},
      {"a total in a donut chart's hole",
       {image("web/1", {0, 0, 120, 120}), absolute(box("web/2", {40, 50, 40, 20}))},
       Browser::absent,
       {}},
      {"a status dot on an avatar",
       {image("web/1", {0, 0, 40, 40}), absolute(box("web/2", {30, 30, 10, 10}))},
       Browser::absent,
       {}},
      {"a button laid over the middle of another",
       {button("web/1", {0, 0, 40, 40}), absolute(button("web/2", {10, 10, 40, 40}))},
       Browser::confirms,
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 30.0 x 30.0 pt"}},
      {"menu links set solid: one font box's blank edge over the next line's",
       {button("web/1", {0, 0, 40, 14}, {measuredText("", {0, 0, 40, 14})}),
        button("web/2", {0, 11, 40, 14}, {measuredText("", {0, 11, 40, 14})})},
       Browser::confirms,
       {}},
      {"menu links half a line over each other",
       {button("web/1", {0, 0, 40, 14}, {measuredText("", {0, 0, 40, 14})}),
        button("web/2", {0, 6, 40, 14}, {measuredText("", {0, 6, 40, 14})})},
       Browser::confirms,
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 40.0 x 8.0 pt"}},
      // A hit test falls through text the mouse passes through to whatever lies under it: it cannot confirm.
      {"a label the mouse passes through, over a button the browser hits under it",
       {button("web/1", {0, 0, 100, 20}),
        box("web/2", {50, 0, 100, 20},
            {withAttributes(measuredText("", {70, 2, 60, 16}), {{"web.ignoresPointer", true}})})},
       Browser::confirms,
       {geometry}},
      {"the same label taking the mouse",
       {button("web/1", {0, 0, 100, 20}), absolute(box("web/2", {50, 0, 100, 20}, {measuredText("", {70, 2, 60, 16})}))},
       Browser::confirms,
       {confirmed}},
      {"a link spilling over the lower edge of a line of code",
       {box("web/1", {0, 0, 100, 18}, {measuredText("", {0, 0, 100, 18})}),
        absolute(button("web/2", {0, 14, 40, 15}, {measuredText("", {0, 14, 40, 15})}))},
       Browser::confirms,
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 40.0 x 4.0 pt"}},
  };
  for (const Case& c : cases) EXPECT_EQ(inspected(c.content, c.browser).findings, c.expected) << c.name;
}

TEST(CoverConfirmationTest, BelowTheViewportThePaintOrderAnswersForTheTextOfWhatPaintsOver) {
  // A chart drawn on a positioned canvas, and its total written in the chart's hole after it, at the given height.
  const auto chart = [](double y, std::optional<double> layer) {
    SemanticNode canvas = absolute(box("", {0, y, 120, 120}, {}, "canvas"));
    canvas.zIndex = layer;
    return withAttributes(box("web/1", {0, y, 120, 120}, {std::move(canvas)}), {{"web.position", "relative"}});
  };
  const auto total = [](double y, bool positioned) {
    SemanticNode label = box("web/2", {40, y + 50, 40, 20}, {measuredText("", {40, y + 50, 40, 20})});
    return positioned ? absolute(std::move(label)) : label;
  };
  const std::string unconfirmed =
      "warning sibling-overlap: 'web/2' overlaps sibling 'web/1' by 40.0 x 20.0 pt. Not confirmed in the browser: no "
      "hit test showed the text or control of either element under the other.";
  struct Case {
    const char* name;
    std::vector<SemanticNode> content;
    std::vector<std::string> expected;
    std::size_t probes;
  };
  const Case cases[] = {
      {"a total painted over its chart below the viewport", {chart(900, std::nullopt), total(900, true)}, {}, 0},
      {"the same total in the viewport, where the browser is asked",
       {chart(100, std::nullopt), total(100, true)},
       {unconfirmed},
       1},
      {"a total below the viewport under a layer of the chart with a z-index",
       {chart(900, 1), total(900, true)},
       {unconfirmed},
       1},
      {"a total in normal flow under the positioned chart",
       {chart(900, std::nullopt), total(900, false)},
       {unconfirmed},
       1},
      {"a corner button written before a code block and laid over its blank corner below the viewport",
       {absolute(box("web/1", {260, 900, 40, 20}, {measuredText("", {264, 902, 30, 16})}, "span")),
        box("web/2", {0, 900, 300, 60}, {measuredText("", {4, 920, 200, 40})}, "pre")},
       {},
       0},
      {"a positioned banner below the viewport over a paragraph's text",
       {box("web/1", {0, 900, 300, 20}, {measuredText("", {0, 900, 300, 20})}),
        withAttributes(absolute(box("web/2", {200, 900, 100, 20})), {{"color.background", "#ffffff"}})},
       {"warning sibling-overlap: 'web/2' overlaps sibling 'web/1' by 100.0 x 20.0 pt. Not confirmed in the browser: "
        "no hit test showed the text or control of either element under the other."},
       1},
  };
  for (const Case& c : cases) {
    const Inspection inspection = inspected(c.content, Browser::absent);
    EXPECT_EQ(inspection.findings, c.expected) << c.name;
    EXPECT_EQ(inspection.probes.size(), c.probes) << c.name;
  }
}

TEST(CoverConfirmationTest, OverTextTheMousePassesThroughThePaintOrderAnswers) {
  // A ring drawn as a clickable stroke, and a label the mouse passes through written in its hole.
  const auto ring = [](std::string shape = "path") {
    SemanticNode stroke = withAttributes(box("", {0, 0, 120, 120}, {}, std::move(shape)), {{"web.isClickable", true}});
    return box("web/1", {0, 0, 120, 120}, {std::move(stroke)}, "g");
  };
  const auto label = [](std::string tag) {
    SemanticNode text = withAttributes(measuredText("", {40, 50, 40, 20}), {{"web.ignoresPointer", true}});
    return box("web/2", {40, 50, 40, 20}, {std::move(text)}, std::move(tag));
  };
  const auto drawing = [](std::vector<SemanticNode> parts, std::string tag = "svg") {
    return element("", Role::Kind::image, {0, 0, 120, 120}, 3, std::move(tag), std::move(parts));
  };
  const std::string unconfirmed =
      "warning sibling-overlap: 'web/2' overlaps sibling 'web/1' by 40.0 x 20.0 pt. Not confirmed in the browser: no "
      "hit test showed the text or control of either element under the other.";
  const std::string ringOverLabel =
      "warning sibling-overlap: 'web/1' overlaps sibling 'web/2' by 40.0 x 20.0 pt. Not confirmed in the browser: no "
      "hit test showed the text or control of either element under the other.";
  struct Case {
    const char* name;
    std::vector<SemanticNode> content;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a label written in a drawn ring after the ring", {drawing({ring(), label("g")})}, {}},
      {"a disc drawn over the label written before it", {drawing({label("g"), ring("rect")})}, {ringOverLabel}},
      {"a ring drawn after the label, whose stroke only the browser can place", {drawing({label("g"), ring()})}, {}},
      {"the pair in a foreignObject of the drawing, laid out as a page",
       {drawing({element("", Role::Kind::container, {0, 0, 120, 120}, 4, "foreignobject", {ring(), label("div")})})},
       {unconfirmed}},
      {"the pair as boxes of a page in normal flow", {drawing({ring(), label("div")}, "div")}, {unconfirmed}},
      {"a positioned label over the box before it", {drawing({ring(), absolute(label("div"))}, "div")}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(inspected(c.content, Browser::confirms).findings, c.expected) << c.name;
}

TEST(CoverConfirmationTest, AnOutlineOfADrawingCoversLettersOnlyWhereTheBrowserSaysSo) {
  // A class graph: a node's label in a link, and an edge drawn later whose curve passes it by, though its box
  // holds the label.
  const auto node = [] {
    return box("web/1", {40, 100, 80, 20}, {box("", {40, 100, 80, 20}, {measuredText("", {45, 102, 70, 16})}, "a")},
               "g");
  };
  const auto edge = [](std::string shape) {
    return box("web/2", {20, 0, 120, 300}, {box("", {20, 0, 120, 300}, {}, std::move(shape))}, "g");
  };
  const auto drawing = [](std::vector<SemanticNode> parts) {
    return element("", Role::Kind::image, {0, 0, 200, 300}, 3, "svg", std::move(parts));
  };
  const std::string confirmed = "error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 80.0 x 20.0 pt";
  const std::string unconfirmed =
      "warning sibling-overlap: 'web/2' overlaps sibling 'web/1' by 80.0 x 20.0 pt. Not confirmed in the browser: no "
      "hit test showed the text or control of either element under the other.";
  struct Case {
    const char* name;
    std::string shape;
    Browser browser;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a curve's box over the label, no answer", "path", Browser::absent, {}},
      {"a curve the browser finds over the label", "path", Browser::confirms, {confirmed}},
      {"a curve the browser finds beside the label", "path", Browser::dismisses, {}},
      {"a polygon's box over the label, no answer", "polygon", Browser::absent, {}},
      {"a rectangle over the label paints its whole box", "rect", Browser::absent, {unconfirmed}},
  };
  for (const Case& c : cases) {
    const Inspection inspection = inspected({drawing({node(), edge(c.shape)})}, c.browser);
    EXPECT_EQ(inspection.findings, c.expected) << c.name;
    EXPECT_FALSE(inspection.probes.empty()) << c.name << ": the browser is asked";
  }
}

TEST(CoverConfirmationTest, ALinkLaidOnTheFaceOfTheTextBesideItCoversNoneOfItWhateverItsBoxTakesClicksFor) {
  // Two lines of a code listing set solid on the listing's face: the link on the second line has an inline box
  // taller than its line, reaching 4 pt into the line above, where the browser hit-tests the link; yet its glyphs
  // begin where those of the line above end.
  const auto glyphs = [](SemanticNode text, double top) {
    return withAttributes(std::move(text), {{"web.glyphTop", top}, {"web.glyphBottom", 1.0}});
  };
  const auto inlineBox = [](std::string id, Role role, std::string tag, Rect fragment, std::vector<SemanticNode> inside) {
    SemanticNode node = withAttributes(element(std::move(id), std::move(role), fragment, 5, std::move(tag), std::move(inside)),
                                       {{"web.inlineCandidate", true}, {"web.inlineFragmentCount", 1.0}});
    return withRect(std::move(node), "web.inlineFragment0", fragment);
  };
  const auto listing = [&](Attributes secondLine) {
    SemanticNode comment = inlineBox("", Role::Kind::container, "span", {10, 99, 300, 15},
                                     {glyphs(measuredText("web/1", {10, 99, 300, 15}), 2.0 / 15.0)});
    SemanticNode link = inlineBox("web/2", Role::Kind::button, "a", {100, 110, 170, 17},
                                  {glyphs(measuredText("", {100, 110, 170, 17}), 4.0 / 17.0)});
    return withAttributes(box("", {0, 90, 390, 50},
                              {box("", {10, 100, 370, 13}, {std::move(comment)}),
                               withAttributes(box("", {10, 113, 370, 13}, {std::move(link)}), std::move(secondLine))}),
                          {{"color.background", "#FBFCFD"}});
  };
  EXPECT_EQ(inspected({listing({})}, Browser::confirms).findings, std::vector<std::string>{})
      << "the link's box takes clicks over the line above; its paint stays below it";
  EXPECT_EQ(inspected({listing({{"color.background", "#FFFFFF"}})}, Browser::confirms).findings,
            std::vector<std::string>{"error content-overlap: 'web/2' overlaps 'web/1' by 170.0 x 4.0 pt across "
                                     "different parents"})
      << "the face the link's line paints may cover the line above: the browser answers";
}

TEST(CoverConfirmationTest, ProbesLieInTheCoveredTextOfEachElementAtMostTwoAnElement) {
  // A paragraph of three lines under a banner that covers the ends of the first two.
  SemanticNode paragraph =
      box("web/1", {0, 0, 300, 60},
          {measuredText("web/3", {0, 0, 300, 60}, {{0, 0, 300, 20}, {0, 20, 300, 20}, {0, 40, 100, 20}})});
  SemanticNode banner = withAttributes(absolute(box("web/2", {200, 0, 100, 60}, {measuredText("web/4", {210, 45, 80, 10})})),
                                       {{"color.background", "#FFFFFF"}});
  const Inspection inspection = inspected({paragraph, banner}, Browser::absent);
  ASSERT_EQ(inspection.findings.size(), 1u) << "the texts inside the two are the same overlap";
  std::vector<std::string> probes;
  for (const CoverProbe& probe : inspection.probes)
    probes.push_back(probe.coveredPath + " under " + probe.coveringPath + " at " + std::to_string(int(probe.point.x)) +
                     "," + std::to_string(int(probe.point.y)) +
                     (probe.pair == inspection.probes[0].pair ? "" : " (another pair)"));
  EXPECT_EQ(probes, (std::vector<std::string>{
                        "root/container[0]/container[0] under root/container[0]/container[1] at 250,10",
                        "root/container[0]/container[0] under root/container[0]/container[1] at 250,30",
                        "root/container[0]/container[1] under root/container[0]/container[0] at 250,50"}));

  EXPECT_TRUE(coverSamples(field("", {0, 0, 200, 30}), {150, 0, 50, 30}).empty())
      << "a field's own text is not measured; its middle is not covered";
  EXPECT_EQ(coverSamples(button("", {0, 0, 40, 40}), {0, 0, 30, 30}), (std::vector<SamplePoint>{{20, 20}}));
  SemanticNode hidden = measuredText("", {0, 0, 100, 20});
  hidden.isVisible = false;
  EXPECT_TRUE(coverSamples(box("", {0, 0, 100, 20}, {hidden}), {0, 0, 100, 20}).empty());
}

TEST(CoverConfirmationTest, ProbesLieInThePartOfTheCoveredElementThatItsClipsShow) {
  // A list item cut at y = 10 by the bottom of its scrolling list; the overlap reaches past the cut.
  auto clipped = [](SemanticNode node, Rect shown) { return testing::withRect(std::move(node), "web.paintClip", shown); };
  const Rect overlap{0, 5, 100, 15};
  struct Case {
    const char* name;
    SemanticNode covered;
    std::vector<SamplePoint> expected;
  };
  const Case cases[] = {
      {"a text cut by its clip",
       box("", {0, 0, 100, 20}, {clipped(measuredText("", {0, 0, 100, 20}), {0, 0, 100, 10})}),
       {{50, 7.5}}},
      {"a text the clip shows none of", box("", {0, 0, 100, 20}, {clipped(measuredText("", {0, 0, 100, 20}), {0, 0, 0, 0})}), {}},
      {"an unclipped text", box("", {0, 0, 100, 20}, {measuredText("", {0, 0, 100, 20})}), {{50, 12.5}}},
      {"a control without text whose clip shows its top", clipped(button("", {40, 0, 20, 20}), {40, 0, 20, 8}), {}},
      {"a control without text whose clip shows its middle", clipped(button("", {40, 0, 20, 40}), {40, 0, 20, 16}),
       {{50, 8}}},
  };
  for (const Case& each : cases) EXPECT_EQ(coverSamples(each.covered, overlap), each.expected) << each.name;
}

TEST(CoverConfirmationTest, TheBlankOfWhiteSpaceAtTheEndsOfATextIsNoLetterToCover) {
  // Lines 40 pt tall, the first at x 100 to 300: the blank of a space there is taken as 5 pt.
  struct Case {
    std::string text;
    std::vector<Rect> lines;
    Rect overlap;
    std::vector<SamplePoint> samples;
  };
  const std::vector<Rect> oneLine{{100, 0, 200, 40}};
  const std::vector<Rect> twoLines{{100, 0, 200, 40}, {100, 40, 120, 40}};
  const std::vector<Case> cases = {
      {"Title ", oneLine, {296, 10, 4, 20}, {}},                // a badge pulled into the space after the title
      {"Title", oneLine, {296, 10, 4, 20}, {{298, 20}}},        // no space: letters reach the end
      {"Title ", oneLine, {290, 10, 10, 20}, {{292.5, 20}}},    // past the space, over the last letters
      {" Title", oneLine, {100, 10, 4, 20}, {}},                // the space that begins the line
      {" Title", oneLine, {296, 10, 4, 20}, {{298, 20}}},       // the other end holds letters
      {"Title text ", twoLines, {296, 10, 4, 20}, {{298, 20}}}, // a wrapped line's end is letters
      {"Title text ", twoLines, {216, 50, 4, 20}, {}},          // the space that ends the last line
      {"  ", oneLine, {100, 0, 200, 40}, {}},                   // white space alone shows no letter
  };
  for (const Case& each : cases) {
    SemanticNode text = measuredText("", {100, 0, 200, 80}, each.lines);
    text.text = each.text;
    EXPECT_EQ(coverSamples(box("", {100, 0, 200, 80}, {text}), each.overlap), each.samples)
        << "'" << each.text << "' at " << each.overlap.x << "," << each.overlap.y;
  }
}

TEST(CoverConfirmationTest, ABlockOfTextReportedOnceStillHasEachOfItsRunsProbed) {
  // A link running into one line of code made of two tokens: reported once, on the first token.
  auto token = [](std::string id, double x) {
    return box("", {x, 0, 40, 16},
               {testing::withAttributes(measuredText(std::move(id), {x, 0, 40, 16}),
                                        {{"web.inlineFormattingContext", "main/7"}})},
               "span");
  };
  const SemanticNode root =
      page({box("", {0, 0, 390, 844},
                {box("web/nav", {0, 0, 100, 300}, {button("web/link", {0, 0, 180, 16})}),
                 box("web/pre", {100, 0, 280, 16}, {token("web/t1", 100), token("web/t2", 144)}, "pre")})});
  LintContext context;
  OverlapConfirmation asked;
  OverlapCauses firstCauses;
  WorkBudget first(1'000'000);
  std::vector<Finding> unconfirmed = inspectOverlaps(root, context, first, asked, firstCauses);
  ASSERT_EQ(unconfirmed.size(), 1u);
  EXPECT_EQ(unconfirmed[0].nodeID, "web/t1");
  // The browser finds the first token uncovered and the second covered: the second stands on its own evidence.
  OverlapConfirmation answered;
  const std::string secondToken = "root/container[0]/container[1]/container[1]/text[0]";
  for (const CoverProbe& probe : asked.probes) answered.evidence[probe.pair] = probe.pair.starts_with(secondToken);
  ASSERT_EQ(answered.evidence.size(), 2u);
  OverlapCauses causes;
  WorkBudget second(1'000'000);
  std::vector<std::string> findings;
  for (const Finding& finding : inspectOverlaps(root, context, second, answered, causes))
    findings.push_back(findingLine(finding));
  EXPECT_EQ(findings, (std::vector<std::string>{
                          "error content-overlap: 'web/t2' overlaps 'web/link' by 36.0 x 16.0 pt across different "
                          "parents"}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web::WebLint
