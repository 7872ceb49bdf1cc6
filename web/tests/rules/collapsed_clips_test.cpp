#include "web/rules/collapsed_clips.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "web/rules/web_clipping_rule.hpp"
#include "web/rules/web_lint.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::element;
using testing::measuredText;
using testing::page;
using testing::positioned;
using testing::withAttributes;

SemanticNode box(std::string id, Rect frame, std::vector<SemanticNode> children = {}, double depth = 2) {
  return element(std::move(id), Role::Kind::container, frame, depth, "div", std::move(children));
}
SemanticNode link(std::string id, Rect frame) { return element(std::move(id), Role::Kind::button, frame, 4, "a"); }
SemanticNode overflow(SemanticNode node, const char* x, const char* y) {
  return withAttributes(std::move(node), {{"web.overflowX", x}, {"web.overflowY", y}});
}

// A heading above a closed accordion: a panel of no height that clips, holding a menu laid out below it.
SemanticNode closedAccordion(const char* overflowY) {
  SemanticNode heading = element("web/0", Role::Kind::text, {0, 0, 200, 30}, 2, "#text");
  heading.text = "Menu";
  return box("", {0, 0, 300, 1000},
             {heading, overflow(box("", {0, 900, 200, 0}, {link("web/1", {0, 900, 200, 30}),
                                                            link("web/2", {0, 930, 200, 30})}, 3),
                                "visible", overflowY)},
             1);
}

std::vector<std::string> rulesOf(const Quorbel& quorbel) {
  std::vector<std::string> rules;
  for (const Finding& finding : quorbel.findings) rules.push_back(finding.rule + " " + finding.nodeID);
  return rules;
}

TEST(CollapsedClipsTest, ContentOfAClipCollapsedToNothingIsHiddenNotClippedNorOffscreen) {
  SemanticNode tree = page({closedAccordion("hidden")});
  SemanticNode hidden = WebPaintSemantics::hideCollapsedContent(tree);
  for (const SemanticNode* node : hidden.flattened())
    if (node->id == "web/1" || node->id == "web/2" || node->structuralPath == "root/container[0]/container[1]") {
      EXPECT_EQ(node->isVisible, false) << node->structuralPath;
    }
  EXPECT_EQ(rulesOf(WebLint::run(tree, "web/t", {0, 0, 390, 844}, 2'000'000)), std::vector<std::string>{});

  // A panel that does not clip shows its menu below the fold: that stays offscreen.
  EXPECT_EQ(rulesOf(WebLint::run(page({closedAccordion("visible")}), "web/t", {0, 0, 390, 844}, 2'000'000)),
            (std::vector<std::string>{"offscreen web/1", "offscreen web/2"}));
}

TEST(CollapsedClipsTest, AClipThatKeepsOnlyItsPaddingShowsNoneOfItsContent) {
  // Under a heading, a closed row of 0fr whose panel keeps 4 pt of padding above and below: 8 pt tall, no room
  // inside, its menu laid out past its bottom edge.
  auto accordion = [](double insideHeight, const char* background = nullptr) {
    SemanticNode heading = element("web/0", Role::Kind::text, {0, 0, 200, 30}, 2, "#text");
    heading.text = "Menu";
    SemanticNode panel = overflow(
        box("", {0, 40, 200, 8}, {link("web/1", {0, 44, 200, 30}), link("web/2", {0, 74, 200, 30})}, 3), "visible",
        "hidden");
    panel = testing::withRect(std::move(panel), "web.contentBox", Rect{0, 44, 200, insideHeight});
    if (background) panel = withAttributes(std::move(panel), {{"color.background", background}});
    return page({box("", {0, 0, 300, 800}, {heading, panel}, 1)});
  };
  SemanticNode hidden = WebPaintSemantics::hideCollapsedContent(accordion(0));
  for (const SemanticNode* node : hidden.flattened()) {
    if (node->id == "web/1" || node->id == "web/2") {
      EXPECT_EQ(node->isVisible, false) << node->id;
    }
  }
  EXPECT_EQ(rulesOf(WebLint::run(accordion(0), "web/t", {0, 0, 390, 844}, 2'000'000)), std::vector<std::string>{});
  SemanticNode shaded = WebPaintSemantics::hideCollapsedContent(accordion(0, "#eeeeee"));
  EXPECT_NE(shaded.children[0].children[1].isVisible, false) << "a panel that paints its padding still shows it";
  EXPECT_NE(rulesOf(WebLint::run(accordion(4), "web/t", {0, 0, 390, 844}, 2'000'000)), std::vector<std::string>{})
      << "a panel with room inside shows the top of its content and clips the rest";
}

TEST(CollapsedClipsTest, APositionedNodeThatEscapesTheCollapsedClipKeepsItsVisibility) {
  SemanticNode escaping = positioned(link("web/3", {0, 100, 50, 30}), 4, 3, 1);
  SemanticNode tree =
      page({box("", {0, 0, 300, 600}, {overflow(box("", {0, 90, 200, 0}, {escaping}, 2), "hidden", "hidden")}, 1)});
  SemanticNode hidden = WebPaintSemantics::hideCollapsedContent(tree);
  for (const SemanticNode* node : hidden.flattened())
    if (node->id == "web/3") {
      EXPECT_NE(node->isVisible, false);
    }
}

TEST(CollapsedClipsTest, AGutterOutsideAClipCutsNothingWhileCutContentIsStillReported) {
  // A card that clips, holding a row whose negative gutter reaches 12 pt beyond it on both sides.
  auto card = [](SemanticNode content) {
    SemanticNode column = box("", {82, 10, 300, 100}, {std::move(content), box("", {82, 60, 10, 10}, {}, 5)}, 4);
    return overflow(box("", {94, 10, 1092, 200}, {box("", {82, 10, 1116, 200}, {column}, 3)}, 2), "hidden", "hidden");
  };
  SemanticNode inside = element("web/1", Role::Kind::text, {94, 20, 100, 20}, 5, "#text");
  EXPECT_TRUE(WebClippingRule().evaluate(page({card(inside)}), LintContext{}).empty());
  SemanticNode cut = element("web/1", Role::Kind::text, {88, 20, 100, 20}, 5, "#text");
  std::vector<Finding> findings = WebClippingRule().evaluate(page({card(cut)}), LintContext{});
  std::vector<std::string> messages;
  for (const Finding& finding : findings) messages.push_back(finding.message);
  EXPECT_EQ(messages, std::vector<std::string>{"'root/container[0]/container[0]' extends 12.0 pt outside the CSS "
                                               "clipping bounds of 'root/container[0]'"})
      << "the row whose text the card cuts, once: not again for its column and the text";
}

TEST(CollapsedClipsTest, SlidesThatTheirStageShowsNoneOfAreHiddenNotOffscreen) {
  // A stage 970 pt wide that clips across, inside a 1265 pt viewport, moving a row of slides: one within it, one
  // that it cuts at the viewport's left edge, and slides waiting beside it, partly and wholly outside the viewport.
  auto slide = [](std::string id, double x) {
    SemanticNode label = measuredText(id, {x + 50, 80, 60, 30});
    return box("", {x, 0, 316, 200}, {box("", {x, 0, 316, 200}, {label}, 5)}, 4);
  };
  auto carousel = [&](const char* overflowX) {
    SemanticNode stage = box("", {-1500, 0, 4000, 200},
                             {slide("web/1", 160), slide("web/2", -170), slide("web/3", -500), slide("web/4", 1130),
                              slide("web/5", 1454)},
                             3);
    return page({box("", {0, 0, 1265, 800}, {overflow(box("", {148, 0, 970, 200}, {stage}, 2), overflowX, "hidden")},
                     1)},
                {0, 0, 1265, 800});
  };
  SemanticNode hidden = WebPaintSemantics::hideCollapsedContent(carousel("hidden"));
  std::vector<std::string> shown;
  for (const SemanticNode* node : hidden.flattened())
    if (!node->id.empty() && node->isVisible != false) shown.push_back(node->id);
  EXPECT_EQ(shown, (std::vector<std::string>{"web/root", "web/1"})) << "web/2 lies left of the stage: none of it shows";
  EXPECT_EQ(rulesOf(WebLint::run(carousel("hidden"), "web/t", {0, 0, 1265, 800}, 2'000'000)),
            std::vector<std::string>{});

  // A stage that does not clip shows the slides beside it: those outside the viewport stay offscreen.
  std::vector<std::string> offscreen;
  for (const std::string& rule : rulesOf(WebLint::run(carousel("visible"), "web/t", {0, 0, 1265, 800}, 2'000'000)))
    if (rule.starts_with("offscreen web/")) offscreen.push_back(rule);
  EXPECT_EQ(offscreen, (std::vector<std::string>{"offscreen web/2", "offscreen web/3", "offscreen web/5"}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
