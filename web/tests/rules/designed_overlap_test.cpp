// Overlap that real pages are designed with, measured through the overlap
// inspection: each case beside the plain overlap that is still a defect.

#include "web/rules/designed_overlap.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/rules/glyph_bands.hpp"
#include "web/rules/overlap_measurement.hpp"
#include "web/tests/rules/confirmed_overlaps.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web::WebLint {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::element;
using testing::page;
using testing::withAttributes;
using testing::withRect;

SemanticNode box(std::string id, Rect frame, std::vector<SemanticNode> children = {}, std::string tag = "div") {
  return element(std::move(id), Role::Kind::container, frame, 3, std::move(tag), std::move(children));
}
SemanticNode text(std::string id, std::string value, Rect frame) {
  SemanticNode node = withRect(withAttributes(element(std::move(id), Role::Kind::text, frame, 4, "#text"),
                                              {{"web.textFragmentCount", 1.0}}),
                               "web.textFragment0", frame);
  node.text = std::move(value);
  return node;
}
// A button with the given content, or with a label that fills it.
SemanticNode button(std::string id, Rect frame, std::vector<SemanticNode> children = {}) {
  if (children.empty()) children.push_back(text("", "OK", frame));
  return element(std::move(id), Role::Kind::button, frame, 3, "button", std::move(children));
}
SemanticNode field(std::string id, std::string name, Rect frame) {
  SemanticNode node = element(std::move(id), Role::Kind::textField, frame, 4, "input");
  node.text = std::move(name);
  return node;
}
SemanticNode absolute(SemanticNode node) { return withAttributes(std::move(node), {{"web.position", "absolute"}}); }
SemanticNode relative(SemanticNode node) { return withAttributes(std::move(node), {{"web.position", "relative"}}); }
SemanticNode hidden(SemanticNode node) {
  node.isVisible = false;
  return node;
}
SemanticNode painted(SemanticNode node) {
  return withAttributes(std::move(node), {{"color.background", "#ffffff"}});
}
// Content the mouse passes through, as a page sets it aside.
SemanticNode setAside(SemanticNode node) {
  node = withAttributes(std::move(node), {{"web.ignoresPointer", true}});
  for (SemanticNode& child : node.children) child = setAside(std::move(child));
  return node;
}
// A layer that paints only its generated rings.
SemanticNode spinner(std::string id, Rect frame) {
  SemanticNode ring = withAttributes(box("", frame, {}, "::before"), {{"web.decorationPainted", true}});
  return absolute(box(std::move(id), frame, {absolute(std::move(ring))}));
}
// An svg element holding the given shapes.
SemanticNode drawing(std::string id, Rect frame, std::vector<SemanticNode> shapes = {}) {
  return element(std::move(id), Role::Kind::image, frame, 3, "svg", std::move(shapes));
}
// A range input, a tab stop.
SemanticNode range(std::string id, Rect frame) {
  return withAttributes(element(std::move(id), Role::Kind::slider, frame, 4, "input"), {{"web.inputType", "range"}});
}
// The field under a field that shows its hint: laid out of the flow, painting the background of both.
SemanticNode hint(std::string id, Rect frame) { return painted(absolute(field(std::move(id), "", frame))); }

std::vector<std::string> messages(std::vector<SemanticNode> content) {
  LintContext context;
  std::vector<std::string> out;
  for (const Finding& finding :
       testing::inspectConfirmed(page({box("", {0, 0, 390, 844}, std::move(content))}), context, 1'000'000))
    out.push_back(std::string(Finding::text(finding.severity)) + " " + finding.rule + ": " + finding.message);
  return out;
}

TEST(DesignedOverlapTest, DesignedOverlapIsNoDefectWhereThePlainOverlapStillIs) {
  struct Case {
    const char* name;
    std::vector<SemanticNode> content;
    std::vector<std::string> expected;
  };
  const std::string plain = "error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 10.0 x 20.0 pt";
  const Case cases[] = {
      {"two buttons", {button("web/1", {0, 0, 50, 50}), button("web/2", {40, 30, 50, 50})}, {plain}},
      {"generated decoration",
       {button("web/1", {0, 0, 50, 50}), box("web/2", {40, 30, 50, 50}, {}, "::after")},
       {}},
      {"a one-point border seam",
       {button("web/1", {0, 0, 50, 50}), button("web/2", {49, 0, 50, 50})},
       {}},
      {"a one-and-a-half-point overlap",
       {button("web/1", {0, 0, 50, 50}), button("web/2", {48.5, 0, 50, 50})},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 1.5 x 50.0 pt"}},
      {"a label floating in its control",
       {field("web/1", "Full name", {0, 0, 200, 50}),
        absolute(box("web/2", {0, 0, 200, 50}, {text("web/3", "Full name", {10, 15, 80, 20})}, "label"))},
       {}},
      {"a label over another control",
       {field("web/1", "E-mail", {0, 0, 200, 50}),
        absolute(box("web/2", {0, 0, 200, 50}, {text("web/3", "Full name", {10, 15, 80, 20})}, "label"))},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 200.0 x 50.0 pt"}},
      {"a badge on the icon of its button",
       {button("web/1", {0, 0, 60, 60},
               {box("web/2", {10, 10, 20, 20}), absolute(box("web/3", {25, 5, 20, 12}))})},
       {}},
      {"a spotlight that paints only its shadow around the text",
       {button("web/1", {0, 0, 50, 50}), absolute(withAttributes(box("web/2", {40, 30, 50, 50}), {{"web.paintsOutsideOnly", true}}))},
       {}},
      {"a layer that paints over the text",
       {button("web/1", {0, 0, 50, 50}), absolute(withAttributes(box("web/2", {40, 30, 50, 50}), {{"web.decorationPainted", true}}))},
       {plain}},
      {"the rings of a spinner",
       {absolute(box("web/1", {0, 0, 50, 50})), absolute(box("web/2", {5, 5, 40, 40}))},
       {}},
      {"an icon in the padding a field keeps clear at its start",
       {withRect(field("web/1", "Name", {0, 0, 250, 40}), "web.contentBox", Rect{40, 0, 200, 40}),
        button("web/2", {0, 0, 40, 40}, {drawing("web/3", {10, 10, 20, 20}, {box("", {12, 12, 16, 16}, {}, "path")})})},
       {}},
      {"an icon over the text a field sets in its content box",
       {withRect(field("web/1", "Name", {0, 0, 250, 40}), "web.contentBox", Rect{10, 0, 230, 40}),
        button("web/2", {0, 0, 40, 40}, {drawing("web/3", {10, 10, 20, 20}, {box("", {12, 12, 16, 16}, {}, "path")})})},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 40.0 x 40.0 pt"}},
      {"a field laid over its hint",
       {hint("web/1", {0, 0, 200, 50}), relative(field("web/2", "", {0, 0, 200, 50}))},
       {}},
      {"a field that paints a background over another",
       {hint("web/1", {0, 0, 200, 50}), painted(relative(field("web/2", "", {0, 0, 200, 50})))},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 200.0 x 50.0 pt"}},
      {"a field over another it is not laid in",
       {hint("web/1", {0, 0, 200, 50}), relative(field("web/2", "", {0, 10, 200, 50}))},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 200.0 x 40.0 pt"}},
      {"the low and high ends of a range, two sliders on one track",
       {range("web/1", {0, 0, 200, 24}), relative(painted(range("web/2", {0, 0, 200, 24})))},
       {}},
      {"a slider over one it is not laid in",
       {range("web/1", {0, 0, 200, 24}), relative(painted(range("web/2", {0, 6, 200, 24})))},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 200.0 x 18.0 pt"}},
      {"a slider over another kept out of the tab order",
       {withAttributes(range("web/1", {0, 0, 200, 24}), {{"web.isFocusable", false}}),
        relative(painted(range("web/2", {0, 0, 200, 24})))},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 200.0 x 24.0 pt"}},
      {"a spinner over content set aside while it loads",
       {spinner("web/1", {150, 40, 40, 40}), setAside(box("web/2", {0, 0, 340, 120}, {text("web/3", "Lorem ipsum", {0, 50, 340, 20})}))},
       {}},
      {"a spinner over content that takes the pointer",
       {spinner("web/1", {150, 40, 40, 40}), box("web/2", {0, 0, 340, 120}, {text("web/3", "Lorem ipsum", {0, 50, 340, 20})})},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 40.0 x 40.0 pt"}},
      {"a notice with text over content set aside",
       {absolute(box("web/1", {150, 40, 40, 40}, {text("web/4", "Busy", {150, 50, 40, 20})})),
        setAside(box("web/2", {0, 0, 340, 120}, {text("web/3", "Lorem ipsum", {0, 50, 340, 20})}))},
       {"warning sibling-overlap: 'web/2' overlaps sibling 'web/1' by 40.0 x 40.0 pt. Not confirmed in the browser: "
        "no hit test showed the text or control of either element under the other."}},
      {"an empty layer a chart keeps for labels it draws elsewhere, over its labels",
       {box("web/1", {0, 0, 120, 60}, {text("web/3", "27.5", {0, 20, 50, 20})}), absolute(box("web/2", {0, 0, 120, 60}))},
       {}},
      {"the same layer over a button, whose clicks it may take",
       {testing::labelledButton("web/1", {0, 20, 50, 20}), absolute(box("web/2", {0, 0, 120, 60}))},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 50.0 x 20.0 pt"}},
      {"a layer that paints a background over the labels",
       {box("web/1", {0, 0, 120, 60}, {text("web/3", "27.5", {0, 20, 50, 20})}),
        painted(absolute(box("web/2", {0, 0, 120, 60})))},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 120.0 x 60.0 pt"}},
      {"an empty drawing over a label",
       {box("web/1", {0, 0, 50, 50}, {text("web/3", "27.5", {0, 0, 50, 50})}), absolute(drawing("web/2", {40, 30, 50, 50}))},
       {}},
      {"a drawing whose only shape is hidden over a label",
       {box("web/1", {0, 0, 50, 50}, {text("web/3", "27.5", {0, 0, 50, 50})}),
        absolute(drawing("web/2", {40, 30, 50, 50}, {hidden(box("", {40, 30, 50, 50}, {}, "path"))}))},
       {}},
      {"a drawing with a line in it over a label",
       {box("web/1", {0, 0, 50, 50}, {text("web/3", "27.5", {0, 0, 50, 50})}),
        absolute(drawing("web/2", {40, 30, 50, 50}, {box("", {40, 30, 50, 50}, {}, "path")}))},
       {plain}},
      {"an empty drawing that paints a background over a label",
       {box("web/1", {0, 0, 50, 50}, {text("web/3", "27.5", {0, 0, 50, 50})}),
        painted(absolute(drawing("web/2", {40, 30, 50, 50})))},
       {plain}},
      {"a heading reaching into the empty spacer before it",
       {box("web/1", {0, 0, 200, 20}), box("web/2", {0, 13, 200, 30}, {text("web/3", "Tooltip", {0, 13, 100, 30})})},
       {}},
      {"a heading reaching into a spacer that paints a band",
       {painted(box("web/1", {0, 0, 200, 20})),
        box("web/2", {0, 13, 200, 30}, {text("web/3", "Tooltip", {0, 13, 100, 30})})},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 200.0 x 7.0 pt"}},
  };
  for (const Case& c : cases) EXPECT_EQ(messages(c.content), c.expected) << c.name;
}

// A view of 300 x 200 that hides its overflow and holds a pane of text moved by its script and, over the pane, the
// given strip.
std::vector<SemanticNode> scrolledView(SemanticNode strip, bool clips = true) {
  SemanticNode pane = absolute(box("web/2", {0, 0, 300, 500}, {text("web/3", "Lorem ipsum dolor sit amet", {0, 0, 300, 20})}));
  SemanticNode view = relative(box("web/1", {0, 0, 300, 200}, {std::move(pane), std::move(strip)}));
  if (clips) view = withAttributes(std::move(view), {{"web.overflowX", "hidden"}, {"web.overflowY", "hidden"}});
  return {std::move(view)};
}
// A strip holding a thumb, which the pointer drags where `dragged`.
SemanticNode strip(Rect frame, bool dragged = true, std::vector<SemanticNode> more = {}) {
  SemanticNode thumb = box("web/5", {frame.x, frame.y, frame.width, std::min(frame.height, 60.0)});
  if (dragged) thumb = withAttributes(std::move(thumb), {{"web.handlesPan", true}});
  more.insert(more.begin(), std::move(thumb));
  return absolute(box("web/4", frame, std::move(more)));
}

TEST(DesignedOverlapTest, AScrollBarThePageDrawsCoversOnlyTheEdgeOfTheViewItScrolls) {
  struct Case {
    const char* name;
    std::vector<SemanticNode> content;
    std::vector<std::string> expected;
  };
  const std::string bar = "error sibling-overlap: 'web/4' overlaps sibling 'web/2' by 16.0 x 200.0 pt";
  const Case cases[] = {
      {"a bar along the right edge, whose thumb the pointer drags", scrolledView(strip({284, 0, 16, 200})), {}},
      {"a bar along the bottom edge", scrolledView(strip({0, 184, 300, 16})), {}},
      {"a bar whose track holds the thumb over the pane's text",
       scrolledView(strip({284, 0, 16, 200}, false,
                          {box("web/6", {284, 0, 16, 200},
                               {withAttributes(painted(box("web/7", {284, 0, 16, 60})), {{"web.handlesPan", true}})})})),
       {}},
      {"the same strip with a thumb that takes no drag", scrolledView(strip({284, 0, 16, 200}, false)), {bar}},
      {"a dragged strip that holds text", scrolledView(strip({284, 0, 16, 200}, true, {text("web/6", "Drag", {284, 80, 16, 20})})),
       {bar}},
      {"a thumb drawn without a track, 2 pt inside the top edge, a quarter of the edge long",
       scrolledView(strip({2, 2, 75, 7})), {}},
      {"a thumb no longer than twice its thickness", scrolledView(strip({2, 2, 13, 7})),
       {"error sibling-overlap: 'web/4' overlaps sibling 'web/2' by 13.0 x 7.0 pt"}},
      {"a thumb farther inside the edge than it is thick", scrolledView(strip({2, 12, 75, 7})),
       {"error sibling-overlap: 'web/4' overlaps sibling 'web/2' by 75.0 x 7.0 pt"}},
      {"a dragged panel over half the view", scrolledView(strip({150, 0, 150, 200})),
       {"error sibling-overlap: 'web/4' overlaps sibling 'web/2' by 150.0 x 200.0 pt"}},
      {"a dragged strip in the middle of the view", scrolledView(strip({140, 0, 16, 200})),
       {"error sibling-overlap: 'web/4' overlaps sibling 'web/2' by 16.0 x 200.0 pt"}},
      {"the bar over a view that clips nothing", scrolledView(strip({284, 0, 16, 200}), false), {bar}},
  };
  for (const Case& c : cases) EXPECT_EQ(messages(c.content), c.expected) << c.name;
}

TEST(DesignedOverlapTest, AFaceDrawnAtHalfOpacityOrLessLetsTheTextUnderItShowThrough) {
  struct Case {
    const char* name;
    double opacity;
    std::vector<SemanticNode> over;  // what the pill holds
    bool labelIsLink;
    bool reported;
  };
  // A column of axis labels, and over its first label a pill the chart draws around it, which takes clicks.
  auto content = [](const Case& c) {
    SemanticNode label = text("", "Feb-12", {5, 4, 40, 13});
    SemanticNode labels = c.labelIsLink ? element("web/1", Role::Kind::button, {0, 0, 50, 300}, 3, "a", {label})
                                        : box("web/1", {0, 0, 50, 300}, {label});
    SemanticNode pill = withAttributes(painted(absolute(box("web/2", {0, 0, 70, 21}, c.over))),
                                       {{"web.isClickable", true}, {"web.opacity", c.opacity}});
    return std::vector<SemanticNode>{std::move(labels), std::move(pill)};
  };
  const Case cases[] = {
      {"a pill at 40% around the label it frames", 0.4, {}, false, false},
      {"a pill at 50%", 0.5, {}, false, false},
      {"a pill at 60%", 0.6, {}, false, true},
      {"a pill at 40% that holds a caption of its own", 0.4, {text("", "Jan", {50, 4, 20, 13})}, false, true},
      {"a pill at 40% over a link, whose clicks it takes", 0.4, {}, true, true},
  };
  for (const Case& c : cases) EXPECT_EQ(messages(content(c)).size(), c.reported ? 1u : 0u) << c.name;
}

TEST(DesignedOverlapTest, AShapeThatPaintsNothingShowsNothingOverTheLegendEntryItTakesClicksFor) {
  struct Case {
    const char* name;
    bool unpainted;
    bool labelIsLink;
    bool reported;
  };
  // A legend entry of a chart: its label, and a rect laid over the whole entry to catch the mouse.
  auto content = [](const Case& c) {
    SemanticNode label = box("web/2", {21, 3, 58, 14}, {text("", "versicolor", {21, 3, 58, 14})}, "text");
    if (c.labelIsLink) label = element("web/2", Role::Kind::button, {21, 3, 58, 14}, 4, "a", {label});
    SemanticNode hitArea = withAttributes(box("web/3", {7, 0, 84, 18}, {}, "rect"), {{"web.isClickable", true}});
    if (c.unpainted) hitArea = withAttributes(std::move(hitArea), {{"web.shapeUnpainted", true}});
    return std::vector<SemanticNode>{
        drawing("web/0", {0, 0, 300, 40}, {box("web/1", {0, 0, 91, 18}, {std::move(label), std::move(hitArea)}, "g")})};
  };
  const Case cases[] = {
      {"a rect of no fill and no stroke over the entry's label", true, false, false},
      {"a rect that paints over the label", false, false, true},
      {"a rect of no paint over a link, whose clicks it takes", true, true, true},
  };
  for (const Case& c : cases) EXPECT_EQ(messages(content(c)).size(), c.reported ? 1u : 0u) << c.name;
}

TEST(DesignedOverlapTest, TightlyLeadedLinesAreFontBoxesThatAProbeCannotConfirm) {
  SemanticNode upper = text("web/1", "Clarence", {0, 0, 300, 112});
  SemanticNode lower = withAttributes(text("web/2", "Taylor", {0, 90, 200, 112}),
                                      {{"web.hitTestMeasured", true}, {"web.hitTestOccluded", true}});
  std::vector<std::string> found = messages({box("", {0, 0, 300, 90}, {upper}), box("", {0, 90, 300, 90}, {lower})});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0],
            "warning web-paint-unverified: 'web/2' overlaps 'web/1' by 200.0 x 22.0 pt across different parents. "
            "Normal-flow font rectangles intersect on separate measured lines; glyph paint remains unverified.");

  SemanticNode over = withAttributes(text("web/2", "Taylor", {0, 60, 200, 112}),
                                     {{"web.hitTestMeasured", true}, {"web.hitTestOccluded", true}});
  // Its middle lies below the other's box: not what covers it there, the probes of its letters confirm the overlap.
  EXPECT_EQ(messages({box("", {0, 0, 300, 96}, {upper}), box("", {0, 96, 300, 96}, {over})}),
            std::vector<std::string>{"error content-overlap: 'web/2' overlaps 'web/1' by 200.0 x 52.0 pt across "
                                     "different parents"});
}

TEST(DesignedOverlapTest, LinesOneEmApartAndARubyOverItsBaseDoNotMeet) {
  struct Case {
    const char* name;
    std::vector<SemanticNode> content;
    std::size_t found;
  };
  auto heading = [](double second) {
    return std::vector<SemanticNode>{box("", {0, 0, 300, 96}, {text("web/1", "Clarence", {0, -8, 300, 112})}),
                                     box("", {0, 96, 300, 96}, {text("web/2", "Taylor", {0, second, 200, 112})})};
  };
  auto annotated = [](std::string tag) {
    return std::vector<SemanticNode>{box("", {0, 10, 20, 26},
                                         {text("web/1", "漢", {0, 17, 20, 19}),
                                          box("", {0, 10, 20, 9}, {text("web/2", "kan", {0, 10, 20, 9})}, "rt")},
                                         std::move(tag))};
  };
  auto linked = [](double top) {
    SemanticNode link = withRect(withAttributes(element("web/2", Role::Kind::container, {0, top, 200, 112}, 4, "a"),
                                                {{"web.inlineCandidate", true}, {"web.inlineFragmentCount", 1.0}}),
                                 "web.inlineFragment0", {0, top, 200, 112});
    return std::vector<SemanticNode>{box("", {0, 0, 300, 96}, {text("web/1", "Clarence", {0, -8, 300, 112})}),
                                     box("", {0, 96, 300, 96}, {link})};
  };
  const Case cases[] = {
      {"a heading at line height 1: only the font's overhang meets", heading(88), 0},
      {"the padded box of a link on the next line", linked(88), 0},
      {"a link closer than one em", linked(80), 1},
      {"lines closer than one em", heading(80), 1},
      {"a ruby annotation over its base", annotated("ruby"), 0},
      {"the same boxes outside a ruby", annotated("span"), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(messages(c.content).size(), c.found) << c.name;
}

TEST(DesignedOverlapTest, AWrapperWithoutPaintOverlapsOnlyWhereItsContentDoes) {
  SemanticNode floated = button("web/1", {300, 0, 40, 40});
  SemanticNode around = box("web/2", {0, 0, 340, 40}, {text("web/3", "Dismiss this", {0, 10, 120, 20})});
  EXPECT_TRUE(messages({floated, around}).empty());
  SemanticNode under = box("web/2", {0, 0, 340, 40}, {text("web/3", "Dismiss this", {250, 10, 80, 20})});
  EXPECT_EQ(messages({floated, under}),
            (std::vector<std::string>{"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 40.0 x 40.0 pt"}))
      << "the label inside the wrapper is the same overlap";
}

TEST(DesignedOverlapTest, AControlThatPaintsNoBoxCoversOnlyWhereItsContentPaints) {
  // A disclosure link stretched across its section's heading: only its sign, left of the heading, paints; the
  // brackets around the sign are in a transparent colour.
  auto bracket = [](std::string value, double x, bool painted) {
    SemanticNode node = text("", std::move(value), {x, 2, 5, 14});
    return painted ? node : withAttributes(std::move(node), {{"web.glyphsUnpainted", true}});
  };
  auto toggle = [&](Attributes paint, bool bracketsPainted) {
    SemanticNode sign = withAttributes(box("", {2, 1, 16, 16}, {text("", "-", {7, 2, 6, 13})}, "span"),
                                       {{"color.background", "#87878716"}});
    return absolute(withAttributes(
        element("web/1", Role::Kind::button, {0, 0, 324, 24}, 3, "a",
                {bracket("[", 0, bracketsPainted), std::move(sign), bracket("]", 21, bracketsPainted)}),
        paint));
  };
  SemanticNode heading = box("web/2", {24, 0, 300, 24}, {text("web/3", "Description", {24, 2, 100, 19})}, "h4");
  const std::string over = "error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 300.0 x 24.0 pt";
  struct Case {
    const char* name;
    SemanticNode control;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a link that paints only its sign beside the heading", toggle({}, false), {}},
      {"the link with a background over the heading", toggle({{"color.background", "#FFFFFF"}}, false), {over}},
      {"the link with a border around the heading", toggle({{"web.decorationPainted", true}}, false), {over}},
      {"the link's painted bracket over the heading", toggle({}, true), {over}},
  };
  for (const Case& c : cases) EXPECT_EQ(messages({c.control, heading}), c.expected) << c.name;
}

// An element that flows in text on one line, measured as the given border fragment.
SemanticNode inlineBox(std::string id, Role role, std::string tag, Rect fragment, std::vector<SemanticNode> children) {
  SemanticNode node =
      withAttributes(element(std::move(id), std::move(role), fragment, 4, std::move(tag), std::move(children)),
                     {{"web.inlineCandidate", true}, {"web.inlineFragmentCount", 1.0}});
  return withRect(std::move(node), "web.inlineFragment0", fragment);
}

TEST(DesignedOverlapTest, BoxesOfConsecutiveLinesMeetInTheBandBetweenThemWhileTextOnTextStaysAFinding) {
  struct Case {
    const char* name;
    std::vector<SemanticNode> content;
    std::vector<std::string> expected;
  };
  // A line of code in a box of the given height whose font boxes and links are 17 pt tall.
  auto codeLine = [](std::string id, double top, double height) {
    return box("", {0, top, 600, height},
               {inlineBox(id + "a", Role::Kind::button, "a", {0, top - 1, 86, 17},
                          {text("", "Value", {0, top - 1, 86, 17})}),
                text(id + "t", " const& other);", {86, top - 1, 120, 17})});
  };
  // A paragraph of lines 24 pt apart holding code spans whose padded boxes are 26 pt tall.
  auto codeSpan = [](std::string id, Rect padded) {
    return withAttributes(inlineBox(std::move(id), Role::Kind::container, "code", padded,
                                    {text("", "mkdocs", {padded.x + 4, padded.y + 4, padded.width - 8, 18})}),
                          {{"color.background", "#EEEEEE"}});
  };
  const Case cases[] = {
      {"consecutive lines of code overlapping by 2 pt", {codeLine("web/1", 0, 15), codeLine("web/2", 15, 15)}, {}},
      {"lines of code overlapping by a third of a line",
       {codeLine("web/1", 0, 11), codeLine("web/2", 11, 11)},
       {"error content-overlap: 'web/2a' overlaps 'web/1a' by 86.0 x 6.0 pt across different parents",
        "error content-overlap: 'web/2t' overlaps 'web/1t' by 120.0 x 6.0 pt across different parents"}},
      {"padded code spans and text on consecutive lines",
       {box("", {0, 0, 600, 48},
            {text("web/1", "Run the", {0, 3, 200, 19}), codeSpan("web/2", {20, 20, 60, 26}),
             codeSpan("web/3", {40, 44, 60, 26})})},
       {}},
      {"an inline picture 2 pt into the line above",
       {box("", {0, 0, 600, 48},
            {text("web/1", "Run the", {0, 3, 200, 19}),
             inlineBox("web/2", Role::Kind::image, "img", {20, 20, 24, 24}, {})})},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 24.0 x 2.0 pt"}},
      {"padded code spans side by side on one line",
       {box("", {0, 0, 600, 24}, {codeSpan("web/2", {20, -1, 60, 26}), codeSpan("web/3", {60, -1, 60, 26})})},
       {"error sibling-overlap: 'web/3' overlaps sibling 'web/2' by 20.0 x 26.0 pt"}},
      {"text placed half a line over another text",
       {text("web/1", "Installation", {0, 0, 200, 20}), absolute(text("web/2", "Overview", {0, 10, 200, 20}))},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 200.0 x 10.0 pt"}},
      {"two buttons overlapping by 3 pt side by side",
       {button("web/1", {0, 0, 50, 30}), button("web/2", {47, 0, 50, 30})},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 3.0 x 30.0 pt"}},
      {"two buttons stacked 2 pt into each other: their labels' letters stay clear",
       {button("web/1", {0, 0, 50, 17}), button("web/2", {0, 15, 50, 17})},
       {}},
      {"two buttons stacked half their height into each other",
       {button("web/1", {0, 0, 50, 16}), button("web/2", {0, 8, 50, 16})},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 50.0 x 8.0 pt"}},
  };
  for (const Case& c : cases) EXPECT_EQ(messages(c.content), c.expected) << c.name;
}

TEST(DesignedOverlapTest, OverlappingBoxesAreAFindingOnlyWhereContentMeetsPaintOfTheOther) {
  // A navigation bar that paints only its borders, its logo and breadcrumb on the left, and a footer pulled up into
  // the bar's bottom padding with its lines on the right.
  auto bar = [](Attributes paint, Rect crumb) {
    SemanticNode logo = element("", Role::Kind::image, {10, 5, 40, 40}, 4, "img");
    return withAttributes(box("web/1", {0, 0, 340, 60}, {std::move(logo), text("", "Home » Tutorial", crumb)}),
                          paint);
  };
  auto footer = [](Attributes paint, Rect firstLine) {
    return withAttributes(box("web/2", {0, 36, 340, 40},
                              {text("", "© Copyright", firstLine), text("", "Found a bug?", {260, 57, 70, 12})}),
                          paint);
  };
  Attributes topBorder{{"web.decorationPainted", true}};
  setRectAttribute("web.unpaintedInterior", {0, 1, 340, 59}, topBorder);
  Attributes allBorders{{"web.decorationPainted", true}};
  setRectAttribute("web.unpaintedInterior", {1, 1, 338, 58}, allBorders);
  const Rect crumb{60, 15, 120, 20};
  const Rect right{240, 45, 90, 12};
  const std::string over = "error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 340.0 x 24.0 pt";
  struct Case {
    const char* name;
    SemanticNode earlier;
    SemanticNode later;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a footer pulled into the bar's padding beside its content", bar(topBorder, crumb), footer({}, right), {}},
      {"the footer's line over the breadcrumb", bar(topBorder, {60, 30, 120, 20}), footer({}, {100, 40, 90, 12}),
       {over}},
      {"the footer's background over the logo", bar(topBorder, crumb),
       footer({{"color.background", "#FFFFFF"}}, right), {over}},
      {"the footer's line on the background of the bar", bar({{"color.background", "#EEEEFA"}}, crumb),
       footer({}, right), {over}},
      {"the footer's line across the bar's bottom border", bar(allBorders, crumb), footer({}, right), {over}},
  };
  for (const Case& c : cases) EXPECT_EQ(messages({c.earlier, c.later}), c.expected) << c.name;
}

// A member's title: a permalink symbol and a no-break space in a link laid as a block on the line, pulled 4 pt
// under the name after it by a negative margin. Measured, the symbol's ink ends well before the name's begins: the
// boxes overlap where only the space lies. A name whose ink starts over the symbol still covers it.
TEST(DesignedOverlapTest, ALinkPulledUnderTheTextAfterItCoversNothingWhereOnlyItsSpaceLies) {
  auto inked = [](std::string value, Rect frame, double end) {
    return withAttributes(text("", std::move(value), frame),
                          {{"web.glyphInkStart", 0.0}, {"web.glyphInkEnd", end}, {"web.glyphTop", 0.25},
                           {"web.glyphBottom", 0.85}});
  };
  auto title = [&](double nameX) {
    SemanticNode link = withAttributes(
        element("web/1", Role::Kind::button, {141.5, 0, 24.5, 22.5}, 5, "a", {inked("\u25C6\u00A0", {144.5, 0, 21.7, 21}, 0.5)}),
        {{"web.atomicInline", true}});
    SemanticNode name = inked("wxControl()", {nameX, 2.25, 130, 21}, 0.9);
    name.id = "web/2";
    return std::vector<SemanticNode>{box("", {0, 0, 600, 26}, {inlineBox("", Role::Kind::container, "span", {141.5, 0, 24.5, 22.5}, {link}), name}, "h2")};
  };
  // The glyph bands the judgement reads from the measured ink.
  auto found = [](std::vector<SemanticNode> content) {
    std::vector<std::string> out;
    for (const Finding& finding : testing::inspectConfirmed(
             withGlyphBands(page({box("", {0, 0, 390, 844}, std::move(content))})), LintContext{}, 1'000'000))
      out.push_back(std::string(Finding::text(finding.severity)) + " " + finding.rule + ": " + finding.message);
    return out;
  };
  EXPECT_EQ(found(title(162)), std::vector<std::string>{});
  EXPECT_EQ(found(title(150)),
            std::vector<std::string>{"error sibling-overlap: 'web/2' overlaps sibling "
                                     "'root/container[0]/container[0]/container[0]' by 16.0 x 20.25 pt"});
}

TEST(DesignedOverlapTest, ADrawingComposesItsPartsWhileLettersOnLettersAndUnderShapesStay) {
  struct Case {
    const char* name;
    std::vector<SemanticNode> parts;
    std::vector<std::string> expected;
  };
  auto label = [](std::string id, std::string value, Rect frame) {
    return box(std::move(id), frame, {text("", std::move(value), frame)}, "text");
  };
  auto tick = [&](std::string id) {
    return box(std::move(id), {20, 2, 20, 18}, {box("", {29.5, 2, 1, 7}, {}, "line"), label("", "Jan", {20, 9, 20, 11})},
               "g");
  };
  const Case cases[] = {
      {"an axis drawn along its tick and the top of its label",
       {tick("web/1"), box("web/2", {0, 0, 288, 10}, {}, "path")},
       {}},
      {"values of two series whose boxes touch at a corner",
       {box("web/1", {100, 0, 27, 14}, {label("", "26.5", {100, 0, 27, 14})}, "g"),
        box("web/2", {76, 10, 27, 14}, {label("", "25.2", {76, 10, 27, 14})}, "g")},
       {}},
      {"values piled on each other",
       {box("web/1", {100, 0, 19, 14}, {label("", "0.8", {100, 0, 19, 14})}, "g"),
        box("web/2", {104, 2, 19, 14}, {label("", "0.2", {104, 2, 19, 14})}, "g")},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 15.0 x 12.0 pt"}},
      {"a bar drawn over the letters of a label",
       {tick("web/1"), box("web/2", {0, 0, 288, 16}, {}, "rect")},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 20.0 x 14.0 pt"}},
  };
  for (const Case& c : cases) {
    SemanticNode drawing = element("", Role::Kind::image, {0, 0, 300, 30}, 3, "svg", c.parts);
    EXPECT_EQ(messages({drawing}), c.expected) << c.name;
  }
}

TEST(DesignedOverlapTest, ThePiecesOfAStretchedGlyphJoinAsOneStroke) {
  struct Case {
    const char* name;
    std::vector<SemanticNode> content;
    std::vector<std::string> expected;
  };
  // One span placed in a formula, holding one glyph.
  auto piece = [](std::string id, std::string glyph, Rect frame) {
    return absolute(box(std::move(id), frame, {text("", std::move(glyph), frame)}, "span"));
  };
  const std::string piled = "error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 4.0 x 22.0 pt";
  const Case cases[] = {
      {"copies of a minus drawing the bar of a root",
       {piece("web/1", "\u2212", {17, 0, 14, 22}), piece("web/2", "\u2212", {27, 0, 14, 22})},
       {}},
      {"the first piece of the bar laid into the root sign",
       {piece("web/1", "\u221A", {0, 8, 18, 41}), piece("web/2", "\u2212", {16, 0, 14, 22})},
       {}},
      {"a tall bracket of extension pieces",
       {piece("web/1", "\u23A2", {0, 0, 8, 20}), piece("web/2", "\u23A2", {0, 16, 8, 20})},
       {}},
      {"two letters piled on each other", {piece("web/1", "x", {17, 0, 14, 22}), piece("web/2", "y", {27, 0, 14, 22})},
       {piled}},
      {"a minus over a word", {piece("web/1", "ab", {17, 0, 14, 22}), piece("web/2", "\u2212", {27, 0, 14, 22})},
       {piled}},
  };
  for (const Case& c : cases) EXPECT_EQ(messages(c.content), c.expected) << c.name;
}

TEST(DesignedOverlapTest, LettersPulledTogetherByNegativeMarginsMeetGlyphBesideGlyph) {
  struct Case {
    const char* name;
    std::vector<SemanticNode> content;
    std::vector<std::string> expected;
  };
  // A run of letters laid out inline in one line fragment, with its margins and other attributes.
  auto letters = [](std::string id, std::string tag, Rect fragment, const Attributes& attributes,
                    Role role = Role::Kind::container) {
    return withAttributes(inlineBox(std::move(id), std::move(role), std::move(tag), fragment,
                                    {text("", "e", fragment)}),
                          attributes);
  };
  // "plasT" and a lowered "e" whose line fragment reaches 2.5 pt back into it.
  const Rect word{0, 2, 44, 18};
  const Rect lowered{41.5, 6, 9, 15};
  const std::string overlap = "error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 2.5 x 14.0 pt";
  const Case cases[] = {
      {"a lowered letter pulled back by its left margin",
       {text("web/1", "plasT", word), letters("web/2", "sub", lowered, {{"web.marginLeft", -2.5}}),
        text("web/3", "X", {50.5, 2, 12, 18})},
       {}},
      {"a raised letter that pulls the next letters in by its right margin",
       {letters("web/1", "sup", {0, 0, 10, 15}, {{"web.marginRight", -2.5}}), text("web/2", "TeX", {7.5, 2, 30, 18})},
       {}},
      {"a lowered letter reaching further than its margin pulls it",
       {text("web/1", "plasT", word), letters("web/2", "sub", lowered, {{"web.marginLeft", -1.0}})},
       {overlap}},
      {"a letter laid over the text by a relative offset",
       {text("web/1", "plasT", word), letters("web/2", "sub", lowered, {{"web.position", "relative"}})},
       {overlap}},
      {"a word pulled back over most of the word before it",
       {text("web/1", "plasT", word), letters("web/2", "span", {24, 2, 30, 18}, {{"web.marginLeft", -20.0}})},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 20.0 x 18.0 pt"}},
      {"a button pulled into the button before it",
       {letters("web/1", "button", {0, 0, 50, 24}, {{"web.atomicInline", true}}, Role::Kind::button),
        letters("web/2", "button", {47, 0, 50, 24}, {{"web.atomicInline", true}, {"web.marginLeft", -3.0}},
                Role::Kind::button)},
       {"error sibling-overlap: 'web/2' overlaps sibling 'web/1' by 3.0 x 24.0 pt"}},
  };
  for (const Case& c : cases) EXPECT_EQ(messages(c.content), c.expected) << c.name;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web::WebLint
