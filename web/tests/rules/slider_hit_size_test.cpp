// Sliders held to the minimum hit size by the thumb a person grabs, not by a
// thin track alone.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/rules/web_tap_targets.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::element;
using testing::page;
using testing::withAttributes;

SemanticNode slider(Rect frame) { return element("web/1", Role::Kind::slider, frame, 4, "input"); }
SemanticNode withThumb(SemanticNode node, double width, double height) {
  return withAttributes(std::move(node), {{"web.sliderThumbWidth", width}, {"web.sliderThumbHeight", height}});
}

// The findings on the slider set just above a row of buttons of preset values, too close for a small slider to
// have room around it.
std::vector<std::string> messages(SemanticNode control) {
  const std::shared_ptr<const LintRule> rule = webTapTargetRule();
  std::vector<std::string> out;
  std::vector<SemanticNode> content = {std::move(control)};
  for (double x : {0.0, 70.0, 140.0}) content.push_back(element("", Role::Kind::button, {x, 6, 60, 20}, 4, "button"));
  SemanticNode root = page({element("", Role::Kind::container, {0, 0, 390, 844}, 3, "div", std::move(content))});
  for (const Finding& finding : rule->evaluate(root, LintContext{})) out.push_back(finding.message);
  return out;
}

TEST(SliderHitSizeTest, ASliderIsHitByItsThumbAndATinyThumbStaysAFinding) {
  struct Case {
    const char* name;
    SemanticNode control;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a thin track with a tall thumb", withThumb(slider({0, 0, 201, 2}), 11, 21), {}},
      {"a slider turned upright, its thumb turned with it", withThumb(slider({0, 0, 4, 150}), 21, 11), {}},
      {"a thin track whose thumb is tiny too",
       withThumb(slider({0, 0, 201, 2}), 4, 4),
       {"'web/1' is 201 x 4 pt, below the 12 x 12 pt minimum hit size"}},
      {"a thin track without a measured thumb",
       slider({0, 0, 201, 2}),
       {"'web/1' is 201 x 2 pt, below the 12 x 12 pt minimum hit size"}},
  };
  for (const Case& c : cases) EXPECT_EQ(messages(c.control), c.expected) << c.name;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
