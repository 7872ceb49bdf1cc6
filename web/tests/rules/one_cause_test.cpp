// One cause, one finding, through the whole web lint: a clip that cuts a
// container's content and an overlap of two containers are each reported on
// the outermost element they concern, not again on its pseudo-elements, text
// nodes and descendants; another cause inside them still is. An element that
// runs into a block of text is reported once for the block, not once for each
// of the block's text runs it crosses. A control drawn by nested boxes (a
// chart's wrapper, its box and the bars of its drawing) is one control to
// reach by keys.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/rules/web_lint.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web::WebLint {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::absolute;
using testing::element;
using testing::measuredText;
using testing::page;
using testing::withAttributes;

constexpr Rect kViewport{0, 0, 390, 844};

SemanticNode box(std::string id, Rect frame, std::vector<SemanticNode> children = {}, std::string tag = "div") {
  return element(std::move(id), Role::Kind::container, frame, 2, std::move(tag), std::move(children));
}
SemanticNode clip(SemanticNode node) {
  return withAttributes(std::move(node), {{"web.overflowX", "hidden"}, {"web.overflowY", "hidden"}});
}
// A menu entry: a marker drawn by ::before and its text.
SemanticNode entry(std::string id, Rect frame) {
  return box(std::move(id), frame,
             {box("", {frame.x, frame.y, 8, 8}, {}, "::before"),
              measuredText("", {frame.x + 10, frame.y, frame.width - 10, 16})},
             "li");
}

std::vector<Finding> lintFindings(std::vector<SemanticNode> content) {
  SemanticNode document = element("", Role::Kind::container, kViewport, 0, "html", std::move(content));
  return run(page({document}), "web/test", kViewport, kStandardWorkBudget).findings;
}

std::vector<std::string> findings(std::vector<SemanticNode> content) {
  std::vector<std::string> out;
  for (const Finding& finding : lintFindings(std::move(content)))
    if (finding.rule != "misalignment" && finding.rule != "inconsistent-spacing")
      out.push_back(std::string(Finding::text(finding.severity)) + " " + finding.rule + " " + finding.nodeID);
  return out;
}

TEST(OneCauseTest, AFaultIsReportedOnceOnTheOutermostElementThatHasIt) {
  struct Case {
    const char* name;
    std::vector<SemanticNode> content;
    std::vector<std::string> expected;
  };
  // A menu cut off at the bottom of its 50 pt panel: its third and fourth entries lie across and below the edge.
  const SemanticNode menu = box("web/menu", {0, 0, 200, 80},
                                {entry("web/1", {0, 0, 200, 16}), entry("web/2", {0, 20, 200, 16}),
                                 entry("web/3", {0, 40, 200, 16}), entry("web/4", {0, 60, 200, 16})},
                                "ul");
  // Two cards laid over each other, each with a heading and two lines of text.
  auto card = [](std::string id, double x) {
    return absolute(box(std::move(id), {x, 100, 120, 60},
                        {measuredText("", {x + 4, 104, 100, 16}), measuredText("", {x + 4, 124, 100, 16}),
                         measuredText("", {x + 4, 144, 100, 16})}));
  };
  const Case cases[] = {
      {"a cut-off menu", {clip(box("web/panel", {0, 0, 200, 50}, {menu}))}, {"error clipped-content web/menu"}},
      {"a menu whose panel cuts one entry's text and another's marker",
       {clip(box("web/panel", {0, 0, 200, 50},
                 {box("web/menu", {0, 0, 200, 50}, {entry("web/1", {0, 0, 200, 16}), entry("web/3", {0, 40, 200, 16})},
                      "ul")}))},
       {"error clipped-content web/3"}},
      {"two cards on top of each other", {card("web/a", 0), card("web/b", 60)}, {"warning sibling-overlap web/b"}},
      {"a card whose own lines overlap, under another card",
       {card("web/a", 0),
        absolute(box("web/b", {60, 100, 120, 60},
                     {measuredText("web/c", {64, 104, 100, 16}), measuredText("web/d", {64, 110, 100, 16})}))},
       {"warning sibling-overlap web/b", "warning sibling-overlap web/d"}},
  };
  for (const Case& c : cases) EXPECT_EQ(findings(c.content), c.expected) << c.name;
}

// A text run of the block whose lines hold it.
SemanticNode run(std::string id, Rect frame, std::string block) {
  return withAttributes(measuredText(std::move(id), frame), {{"web.inlineFormattingContext", std::move(block)}});
}

TEST(OneCauseTest, AnElementRunningIntoABlockOfTextIsReportedOnceForTheBlock) {
  struct Case {
    const char* name;
    std::vector<SemanticNode> content;
    std::vector<std::string> expected;
  };
  // A navigation link too long for its 100 pt column, painting 60 pt into the text beside it.
  const SemanticNode link = element("web/link", Role::Kind::button, {0, 100, 160, 16}, 3, "a");
  auto column = [&](std::vector<SemanticNode> links) { return box("web/nav", {0, 0, 100, 300}, std::move(links)); };
  // Highlighted code of 40 pt lines: three tokens, each its own inline box, in one block.
  auto code = [](double y) {
    return box("web/pre", {100, y, 280, 40},
               {box("", {100, y, 40, 40}, {run("web/t1", {100, y, 40, 40}, "main/7")}, "span"),
                box("", {144, y, 40, 40}, {run("web/t2", {144, y, 40, 40}, "main/7")}, "span"),
                box("", {188, y, 40, 40}, {run("web/t3", {188, y, 40, 40}, "main/7")}, "span")},
               "pre");
  };
  const Case cases[] = {
      {"a link over three tokens of one line of code", {column({link}), code(100)},
       {"warning content-overlap web/t1"}},
      {"a link over the last line of one paragraph and the first of the next",
       {column({link}), box("web/main", {100, 80, 280, 60},
                            {box("web/p1", {100, 84, 280, 20}, {run("web/a", {100, 84, 280, 20}, "main/8")}, "p"),
                             box("web/p2", {100, 108, 280, 20}, {run("web/b", {100, 108, 280, 20}, "main/9")}, "p")})},
       {"warning content-overlap web/a", "warning content-overlap web/b"}},
      {"two links of the column over one line of code",
       {column({link, element("web/link2", Role::Kind::button, {0, 120, 160, 16}, 3, "a")}), code(100)},
       {"warning content-overlap web/t1", "warning content-overlap web/t1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(findings(c.content), c.expected) << c.name;
}

SemanticNode clickable(SemanticNode node) { return withAttributes(std::move(node), {{"web.isClickable", true}}); }
SemanticNode drawing(std::string id, Rect frame, std::vector<SemanticNode> parts) {
  return element(std::move(id), Role::Kind::image, frame, 3, "svg", std::move(parts));
}
// Three bars of a chart drawn in the given box, each listening for clicks when asked.
std::vector<SemanticNode> bars(Rect box, bool listening) {
  std::vector<SemanticNode> out;
  for (int k = 0; k < 3; ++k) {
    SemanticNode bar = element("web/bar" + std::to_string(k + 1), Role::Kind::container,
                               {box.x + 10 + 40.0 * k, box.y + 40, 30, box.height - 50}, 5, "path");
    out.push_back(listening ? clickable(std::move(bar)) : std::move(bar));
  }
  return out;
}

// A tab drawn as a link that takes focus, holding what it is given.
SemanticNode tab(std::vector<SemanticNode> inside) {
  return element("web/tab", Role::Kind::button, {0, 0, 120, 48}, 3, "a", std::move(inside));
}

std::vector<std::string> keyboardFindings(std::vector<SemanticNode> content) {
  std::vector<std::string> out;
  for (const Finding& finding : lintFindings(std::move(content)))
    if (finding.rule == "keyboard-focus-order") out.push_back(finding.nodeID);
  return out;
}

TEST(OneCauseTest, AControlDrawnByNestedBoxesIsOneControlToReachByKeys) {
  struct Case {
    const char* name;
    std::vector<SemanticNode> content;
    std::vector<std::string> expected;
  };
  const Rect chartBox{0, 0, 290, 190};
  const SemanticNode plot = box("", chartBox, bars(chartBox, true), "g");
  const SemanticNode quietPlot = box("", chartBox, bars(chartBox, false), "g");
  // The HTML legend a drawing holds in a foreignObject, whose entry toggles a series.
  const SemanticNode legend =
      box("", {0, 0, 290, 20}, {clickable(box("web/legend", {0, 0, 60, 20}, {}, "div"))}, "foreignobject");
  const SemanticNode drawnLink = element("web/link", Role::Kind::button, {200, 0, 80, 20}, 4, "a");
  const Case cases[] = {
      {"a chart whose wrapper, box and bars take clicks",
       {clickable(box("web/wrap", {0, 0, 300, 200},
                      {clickable(box("web/chart", chartBox, {drawing("web/svg", chartBox, {plot})}))}))},
       {"web/wrap"}},
      {"bars that take clicks in a drawing with nothing around it", {drawing("web/svg", chartBox, {plot})},
       {"web/svg"}},
      {"a drawing that takes clicks itself, over a legend entry of its own HTML",
       {clickable(drawing("web/svg", chartBox, {quietPlot, legend}))},
       {"web/svg", "web/legend"}},
      {"a drawing holding a link besides its bars", {drawing("web/svg", chartBox, {plot, drawnLink})},
       {"web/bar1", "web/bar2", "web/bar3"}},
      {"a row and the close button inside it",
       {clickable(box("web/row", {0, 0, 300, 40}, {clickable(box("web/close", {270, 10, 20, 20}))}))},
       {"web/row", "web/close"}},
      {"a box filling less than half of the box around it",
       {clickable(box("web/card", {0, 0, 300, 200}, {clickable(box("web/picture", {0, 0, 300, 90}))}))},
       {"web/card", "web/picture"}},
      {"a ripple layer filling a tab's link", {tab({clickable(box("web/ripple", {0, 0, 120, 48}, {}, "span"))})},
       {}},
      {"a small icon inside a tab's link", {tab({clickable(box("web/icon", {96, 14, 20, 20}, {}, "span"))})},
       {"web/icon"}},
      {"a layer filling a box that only takes focus",
       {withAttributes(box("web/panel", {0, 0, 120, 48}, {clickable(box("web/layer", {0, 0, 120, 48}, {}, "span"))}),
                       {{"web.isFocusable", true}})},
       {"web/layer"}},
  };
  for (const Case& c : cases) EXPECT_EQ(keyboardFindings(c.content), c.expected) << c.name;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web::WebLint
