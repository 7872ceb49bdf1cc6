// Where the glyphs of lines of text paint, as the browser measures them: the
// band of each line read in the lines' own direction, the texts an overlap
// asks about, and overlaps of font boxes and line boxes that the measured
// glyphs settle, beside those they leave.

#include "web/rules/glyph_bands.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/rules/transformed_shapes.hpp"
#include "web/rules/web_lint.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/snapshot/transformed_shape.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web::WebLint {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::element;
using testing::page;
using testing::withAttributes;

constexpr Rect kViewport{0, 0, 390, 844};

SemanticNode box(std::string id, Rect frame, std::vector<SemanticNode> children = {}, std::string tag = "div") {
  return element(std::move(id), Role::Kind::container, frame, 3, std::move(tag), std::move(children));
}
// A text of one line measured as one text fragment.
SemanticNode line(std::string id, std::string value, Rect frame) {
  SemanticNode node = testing::measuredText(std::move(id), frame);
  node.text = std::move(value);
  return node;
}
SemanticNode measured(SemanticNode text, GlyphShare share) {
  return withAttributes(std::move(text), {{"web.glyphTop", share.top}, {"web.glyphBottom", share.bottom}});
}
SemanticNode withQuad(SemanticNode node, const Quad& quad, std::string_view key = keys::quad) {
  setQuadAttribute(key, quad, node.attributes);
  return node;
}

// The band of the first text's first line, when it has one.
std::optional<Rect> firstBand(const SemanticNode& tree) {
  for (const SemanticNode* node : tree.flattened())
    if (node->role.kind() == Role::Kind::text) return rectAttribute("web.glyphFragment0", node->attributes);
  return std::nullopt;
}

TEST(GlyphBandsTest, EachLinesBandIsReadAcrossTheLinesAsTheirTransformTurnsThem) {
  const GlyphShare share{0.25, 0.75};
  const SemanticNode text = measured(line("web/1", "Header", {100, 200, 80, 40}), share);
  struct Case {
    const char* name;
    SemanticNode tree;
    std::optional<Rect> band;
  };
  const Case cases[] = {
      {"upright", box("", {0, 0, 390, 844}, {text}), Rect{100, 211, 80, 18}},
      {"turned half round: the glyphs' tops face down the page",
       withQuad(box("", {0, 0, 390, 844}, {box("", {0, 0, 390, 844}, {text})}), {390, 844, 0, 844, 0, 0, 390, 0}),
       Rect{100, 211, 80, 18}},
      {"a quarter clockwise: the tops face right",
       withQuad(box("", {0, 0, 390, 844}, {measured(line("web/1", "Header", {100, 200, 40, 80}), {0.1, 0.6})}),
                {390, 0, 390, 844, 0, 844, 0, 0}),
       Rect{117, 200, 18, 80}},
      {"a quarter anticlockwise: the tops face left",
       withQuad(box("", {0, 0, 390, 844}, {measured(line("web/1", "Header", {100, 200, 40, 80}), {0.1, 0.6})}),
                {0, 844, 0, 0, 390, 0, 390, 844}),
       Rect{105, 200, 18, 80}},
      {"half round with shares off centre",
       withQuad(box("", {0, 0, 390, 844}, {measured(line("web/1", "Header", {100, 200, 80, 40}), {0.1, 0.6})}),
                {390, 844, 0, 844, 0, 0, 390, 0}),
       Rect{100, 217, 80, 18}},
      {"tilted content, whose box is not its shape",
       box("", {0, 0, 390, 844}, {withQuad(text, {0, 0, 1, 1, 0, 2, -1, 1}, shapeQuadKey)}), std::nullopt},
      {"a text the browser did not measure", box("", {0, 0, 390, 844}, {line("web/1", "Header", {100, 200, 80, 40})}),
       std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(firstBand(withGlyphBands(c.tree)), c.band) << c.name;

  const SemanticNode tree = page({box("", {0, 0, 390, 844}, {line("", "Multiline", {0, 0, 80, 32}), text})});
  const SemanticNode shared = withGlyphShares(tree, {{"root/container[0]/text[0]", {0.2, 0.8}}});
  EXPECT_EQ(shared.children[0].children[0].attribute("web.glyphTop")->numberValue(), 0.2);
  EXPECT_EQ(shared.children[0].children[0].attribute("web.glyphBottom")->numberValue(), 0.8);
  EXPECT_EQ(shared.children[0].children[1], tree.children[0].children[1]);
}

TEST(GlyphBandsTest, AnOverlapAsksForTheTextsWhoseLinesMeetIt) {
  SemanticNode hidden = line("", "hidden", {0, 0, 50, 20});
  hidden.isVisible = false;
  const SemanticNode wrapper =
      page({box("", {0, 0, 300, 200},
                {hidden, line("", "first", {0, 0, 50, 20}), line("", "apart", {0, 100, 50, 20}),
                 box("", {0, 0, 300, 20}, {line("", "inner", {60, 0, 50, 20})}),
                 measured(line("", "measured", {120, 0, 50, 20}), {0.2, 0.8}), line("", "third", {180, 0, 50, 20}),
                 line("", "fourth", {240, 0, 50, 20}), line("", "fifth", {240, 5, 50, 20})})});
  EXPECT_EQ(textsToMeasure(wrapper.children[0], {0, 10, 300, 10}),
            (std::vector<std::string>{"root/container[0]/text[1]", "root/container[0]/container[3]/text[0]",
                                      "root/container[0]/text[5]", "root/container[0]/text[6]"}))
      << "visible, meeting the overlap, not yet measured, in order, four at most";
  EXPECT_EQ(textsToMeasure(wrapper.children[0].children[2], {0, 10, 300, 10}), std::vector<std::string>{})
      << "a text apart from the overlap";
  EXPECT_EQ(textsToMeasure(wrapper.children[0].children[2], {0, 100, 300, 10}),
            std::vector<std::string>{"root/container[0]/text[2]"});
}

// The overlap findings of a page judged as a session judges it: once, then again with the glyphs it asked for
// measured as `shares` gives them (nothing for a text it leaves out).
std::vector<std::string> overlapFindings(const SemanticNode& content, const std::map<std::string, GlyphShare>& shares,
                                         std::set<std::string>* asked = nullptr) {
  const SemanticNode tree = page({box("", kViewport, {content})});
  Judgement first = judge(tree, "web/test", kViewport, 1'000'000, {});
  GlyphShares measuredShares;
  for (const std::string& path : first.glyphTexts)
    for (const auto& [suffix, share] : shares)
      if (path.ends_with(suffix)) measuredShares.emplace(path, share);
  if (asked) *asked = first.glyphTexts;
  Judgement second = judge(withGlyphShares(tree, measuredShares), "web/test", kViewport, 1'000'000, {});
  std::vector<std::string> out;
  for (const Finding& finding : second.quorbel.findings)
    if (finding.rule == "sibling-overlap" || finding.rule == "content-overlap" ||
        finding.rule == "web-paint-unverified")
      out.push_back(finding.rule + " on " + finding.nodeID);
  return out;
}

TEST(GlyphBandsTest, LinesWhoseMeasuredGlyphsStayApartDoNotOverlapWhereTheirBoxesMeet) {
  // A heading of two lines set at its font's size: the font boxes, taller than the lines, meet by a quarter less a
  // little; the upper line has no letter below its baseline.
  const SemanticNode heading =
      box("", {0, 104, 300, 50},
          {line("web/1", "Multiline", {0, 100, 80, 32.5}), line("web/2", "Header", {0, 125, 63.5, 32.5})}, "h2");
  const std::map<std::string, GlyphShare> apart = {{"text[0]", {0.23, 0.8}}, {"text[1]", {0.25, 0.8}}};
  const std::map<std::string, GlyphShare> descending = {{"text[0]", {0.23, 1.0}}, {"text[1]", {0.05, 0.8}}};
  std::set<std::string> asked;
  EXPECT_EQ(overlapFindings(heading, {}, &asked), std::vector<std::string>{"web-paint-unverified on web/2"});
  EXPECT_EQ(asked, (std::set<std::string>{"root/container[0]/container[0]/text[0]",
                                          "root/container[0]/container[0]/text[1]"}));
  EXPECT_EQ(overlapFindings(heading, apart), std::vector<std::string>{});
  EXPECT_EQ(overlapFindings(heading, descending), std::vector<std::string>{"web-paint-unverified on web/2"})
      << "glyphs that reach into each other's bands";

  // A slide turned half round: a line of a paragraph, and below it a word set as a block at four times its size,
  // whose line box reaches over the line's font box; on the page the word lies above. The word's glyphs, and the
  // line's, begin well inside their font boxes.
  const auto slide = [](Quad quad) {
    return withQuad(box("", {0, 200, 390, 400},
                        {box("", {0, 200, 390, 400},
                             {line("web/1", "visualize your", {20, 500, 300, 70}),
                              box("", {0, 250, 390, 255}, {line("", "big", {40, 228, 300, 294})}, "b")},
                             "p")}),
                    quad);
  };
  const Quad halfRound{390, 600, 0, 600, 0, 200, 390, 200};
  const std::map<std::string, GlyphShare> serif = {{"container[0]/text[0]", {0.143, 0.986}},
                                                   {"container[1]/text[0]", {0.153, 0.986}}};
  EXPECT_EQ(overlapFindings(slide(halfRound), {}, &asked),
            std::vector<std::string>{"sibling-overlap on root/container[0]/container[0]/container[0]/container[1]"});
  EXPECT_EQ(asked, (std::set<std::string>{"root/container[0]/container[0]/container[0]/container[1]/text[0]",
                                          "root/container[0]/container[0]/container[0]/text[0]"}))
      << "the word inside its block, and the line";
  EXPECT_EQ(overlapFindings(slide(halfRound), serif), std::vector<std::string>{});
  EXPECT_EQ(
      overlapFindings(slide({0, 200, 390, 200, 390, 600, 0, 600}), serif),
      std::vector<std::string>{"content-overlap on root/container[0]/container[0]/container[0]/container[1]/text[0]"})
      << "upright, the word's glyphs would reach into the line's";
}

TEST(GlyphBandsTest, LabelBoxesWhoseMeasuredGlyphsStayApartCoverNothingOfEachOther) {
  // A chart's lowest value label, set right in its box, and below it the first label of the axis, centred in
  // its own: each a transparent box around a box around its text, the boxes and the font boxes meeting at a
  // corner.
  const auto label = [](Rect frame, std::string id, std::string value, Rect text) {
    return box("", frame, {box("", frame, {line(std::move(id), std::move(value), text)})});
  };
  const SemanticNode axes = box("", {230, 250, 160, 320},
                                {label({239, 541.625, 50, 16}, "web/1", "0", {280.25, 541.625, 8.875, 16}),
                                 label({262.25, 552.625, 60, 16}, "web/2", "01 Oct", {269, 552.625, 46.5, 16})});
  const std::string pair = "sibling-overlap on root/container[0]/container[0]/container[1]";
  EXPECT_EQ(overlapFindings(axes, {}), std::vector<std::string>{pair}) << "unmeasured, the font boxes meet";
  EXPECT_EQ(overlapFindings(axes, {{"text[0]", {0.1875, 0.8125}}}), std::vector<std::string>{})
      << "the digit ends above the axis label's capitals";
  EXPECT_EQ(overlapFindings(axes, {{"container[0]/container[0]/text[0]", {0.1875, 1.0}},
                                   {"container[1]/container[0]/text[0]", {0.0, 0.8125}}}),
            std::vector<std::string>{pair})
      << "glyphs that reach into each other's lines";

  // The first label of the axis laid under the value label's right end: the font boxes meet by 3 x 5, the glyphs
  // reach into each other's lines, and the value's last glyph ends its ink before the axis label's first begins.
  const SemanticNode corner = box("", {230, 250, 160, 320},
                                  {label({239, 541.625, 50, 16}, "web/1", "0", {280.25, 541.625, 8.875, 16}),
                                   label({269, 552.625, 60, 16}, "web/2", "10 Oct", {286, 552.625, 26, 16})});
  const auto shares = [](double axisInkStart) {
    return std::map<std::string, GlyphShare>{
        {"container[0]/container[0]/text[0]", {0.1875, 1.0, 0.06, 0.94}},
        {"container[1]/container[0]/text[0]", {0.0, 0.8125, axisInkStart, 0.97}}};
  };
  EXPECT_EQ(overlapFindings(corner, shares(0.12)), std::vector<std::string>{})
      << "the inks lie apart along the line";
  EXPECT_EQ(overlapFindings(corner, shares(0.0)), std::vector<std::string>{pair}) << "the inks meet";
  EXPECT_EQ(overlapFindings(corner, {{"container[0]/container[0]/text[0]", {0.1875, 1.0}},
                                     {"container[1]/container[0]/text[0]", {0.0, 0.8125}}}),
            std::vector<std::string>{pair})
      << "bands measured without the ink along the line";
}

TEST(GlyphBandsTest, ACoverMeetingOnlyTheWholePixelsTheCanvasRoundsOutCoversNoInk) {
  // A skip link's button laid over the page's top, and the page's heading in a line box as tall as its font box:
  // 30 pt of ascent over 8 of descent, its tallest glyph measured, in whole pixels, 24 above the baseline and 7 below.
  const auto top = [](double buttonHeight) {
    return box("", {0, 0, 390, 80},
               {testing::absolute(withAttributes(box("web/skip", {0, 0, 122, buttonHeight},
                                                     {line("", "Skip To Content", {4, 4, 110, 20})}),
                                                 {{"color.background", "#fff3cd"}})),
                box("web/title", {8, 21.4375, 374, 38}, {line("web/h1", "SkipTo Menu", {8, 21.4375, 227, 38})}, "h1")});
  };
  const std::map<std::string, GlyphShare> heading = {{"container[1]/text[0]", {6.0 / 38, 37.0 / 38}}};
  const std::vector<std::string> covered{"sibling-overlap on web/title"};
  EXPECT_EQ(overlapFindings(top(28), {}), covered) << "unmeasured: the button covers the line's top";
  EXPECT_EQ(overlapFindings(top(28), heading), std::vector<std::string>{})
      << "the button ends 0.56 pt into the measured band, within its rounding";
  EXPECT_EQ(overlapFindings(top(30), heading), covered) << "the button reaches 2.56 pt into the band";
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web::WebLint
