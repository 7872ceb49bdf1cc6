// The parts of something that moves without end, judged through the whole web
// lint: the geometry of one moment is not taken for a layout.

#include "web/rules/endless_motion.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/rules/web_lint.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web::WebLint {
namespace {
namespace QUORBELUI_TEST_UNIT {

using quorbelui::testing::hidden;
using testing::element;
using testing::page;
using testing::withAttributes;

constexpr Rect kViewport{0, 0, 390, 844};

SemanticNode box(std::string id, Rect frame, std::vector<SemanticNode> children = {}) {
  return element(std::move(id), Role::Kind::container, frame, 3, "div", std::move(children));
}
SemanticNode dot(std::string id, Rect frame) {
  return withAttributes(box(std::move(id), frame), {{"color.background", "#333333"}});
}
SemanticNode moving(SemanticNode node) { return withAttributes(std::move(node), {{"web.endlessMotion", true}}); }

std::vector<std::string> rules(std::vector<SemanticNode> content) {
  SemanticNode document = element("", Role::Kind::container, kViewport, 0, "html", std::move(content));
  std::vector<std::string> out;
  for (const Finding& finding : run(page({document}), "web/test", kViewport, kStandardWorkBudget).findings)
    out.push_back(finding.rule + " " + finding.nodeID);
  return out;
}

// A spinner caught mid-turn: dots out of line and over each other, one scaled to nothing, one drawn from a
// picture turned past the spinner's clip, and a ring that shows nothing at this moment.
SemanticNode spinner(bool marked) {
  SemanticNode parts = box("web/1", {100, 100, 60, 60},
                           {dot("web/2", {100, 100, 30, 30}), dot("web/3", {110, 102, 30, 30}),
                            dot("web/4", {130, 130, 0, 0}),
                            withAttributes(dot("web/5", {140, 140, 30, 30}), {{"web.backgroundPicture", true}}),
                            box("web/6", {100, 130, 20, 20}, {hidden(dot("", {105, 135, 10, 10}))})});
  parts = withAttributes(std::move(parts), {{"web.overflowX", "hidden"}, {"web.overflowY", "hidden"}});
  return marked ? moving(std::move(parts)) : parts;
}

TEST(EndlessMotionTest, PartsOfEndlessMotionAreNotMeasuredAgainstOneAnother) {
  const std::vector<std::string> still = rules({spinner(false)});
  // Dots over each other show only faces: covering one hides nothing, resting or turning.
  for (const char* rule : {"zero-size web/4", "empty-container web/6", "misalignment web/3", "web-paint-unverified web/5"})
    EXPECT_NE(std::find(still.begin(), still.end(), rule), still.end()) << rule << " when the spinner rests";
  EXPECT_EQ(rules({spinner(true)}), std::vector<std::string>{}) << "the spinner turns without end";

  // A pulse scaled to nothing at this moment still fills its section at the next.
  SemanticNode pulse = moving(hidden(dot("web/9", {150, 150, 0, 0})));
  EXPECT_EQ(rules({box("web/8", {0, 100, 390, 200}, {pulse})}), std::vector<std::string>{});
  EXPECT_NE(rules({box("web/8", {0, 100, 390, 200}, {hidden(dot("web/9", {150, 150, 0, 0}))})}),
            std::vector<std::string>{})
      << "a section whose one part is hidden for good";

  // A button that a moving part covers is still covered at this moment.
  SemanticNode row = box("", {0, 100, 390, 60}, {spinner(true), element("web/7", Role::Kind::button, {96, 116, 12, 12}, 3, "button")});
  EXPECT_EQ(rules({row}), (std::vector<std::string>{"web-paint-unverified web/7"}))
      << "once for the spinner, not again for the dot inside it";
}

TEST(EndlessMotionTest, TheMarkReachesEveryNodeInsideAMovingElement) {
  SemanticNode tree = page({box("web/1", {0, 0, 100, 100},
                                {moving(box("web/2", {0, 0, 50, 50}, {box("web/3", {0, 0, 10, 10})})),
                                 box("web/4", {50, 50, 10, 10})})});
  SemanticNode marked = withEndlessMotionInherited(tree);
  const SemanticNode& page = marked.children[0];
  EXPECT_FALSE(isInEndlessMotion(page));
  EXPECT_TRUE(isInEndlessMotion(page.children[0]));
  EXPECT_TRUE(isInEndlessMotion(page.children[0].children[0]));
  EXPECT_FALSE(isInEndlessMotion(page.children[1]));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web::WebLint
