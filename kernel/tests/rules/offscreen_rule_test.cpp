#include "kernel/rules/offscreen_rule.hpp"

#include <gtest/gtest.h>

#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(OffscreenRule, Examples) {
  auto judged = [](Rect viewport) { return LintContext::macOS(viewport, "s"); };
  SemanticNode far = button("far", {400, 0, 50, 50});
  SemanticNode fitted =
      withAttribute(node("", Role::Kind::container, {0, 0, 100, 100},
                         {button("a", {200, 0, 10, 10}), button("b", {300, 0, 10, 10}), button("c", {0, 200, 10, 10})}),
                    "quorbel.sizing", "fitting")
          .withAssignedStructuralPaths("root");
  check(
      OffscreenRule(),
      {
          {"no viewport",
           screen({far}),
           {"root warning: offscreen was not judged: the viewport is 0 x 0 pt, so there is no surface to compare "
            "'root' "
            "content against"},
           judged(Rect{0, 0, 0, 0})},
          {"NaN viewport",
           screen({far}),
           {"root warning: offscreen was not judged: the viewport is nan x 10 pt, so there is no surface to compare "
            "'root' "
            "content against"},
           judged(Rect{0, 0, NAN, 10})},
          {"touching the right edge is outside",
           screen({button("edge", {390, 0, 10, 10}), button("in", {389.9, 0, 10, 10})}),
           {"edge error: 'edge' is visible but sits entirely outside the 390 x 844 pt viewport (frame origin 390, 0)"}},
          {"hidden, zero-size and spacer",
           screen({hidden(far), button("z", {500, 0, 0, 10}), node("s", Role::Kind::spacer, {500, 0, 10, 10})}),
           {}},
          {"scroll container content is not judged, the container is",
           screen({withAttribute(box("scroll", {500, 0, 10, 10}, {button("x", {900, 0, 10, 10})}), "scrollContainer",
                                 true)}),
           {"scroll error: 'scroll' is visible but sits entirely outside the 390 x 844 pt viewport (frame origin 500, "
            "0)"}},
          {"overlay becomes the surface",
           screen({withAttribute(
               box("sheet", {0, 0, 100, 50}, {button("in", {10, 10, 10, 10}), button("out", {10, 60, 10, 10})}),
               "overlaySurface", true)}),
           {"out error: 'out' is visible but sits entirely outside the 100 x 50 pt viewport (frame origin 10, 60)"}},
          {"sized by fitting",
           fitted,
           {"root warning: offscreen was not judged: 'root' was sized to its fitting size 100 x 100 pt because no "
            "viewport was given, and 3 visible node(s) lie outside it"},
           judged(Rect{0, 0, 100, 100})},
          {"sized by fitting, a node outside suppresses the rule",
           [&] {
             SemanticNode tree = fitted;
             tree.children[1] = withAttribute(tree.children[1], "quorbel.suppress", "offscreen");
             return tree;
           }(),
           {"root warning: offscreen was not judged: 'root' was sized to its fitting size 100 x 100 pt because no "
            "viewport was given, and 2 visible node(s) lie outside it"},
           judged(Rect{0, 0, 100, 100})},
          {"sized by fitting, all inside", withAttribute(screen({}), "quorbel.sizing", "fitting"), {}},
          {"sized by fitting, the only node outside suppresses the rule",
           withAttribute(screen({withAttribute(far, "quorbel.suppress", true)}), "quorbel.sizing", "fitting"),
           {}},
          {"suppressing root",
           withAttribute(screen({far}), "quorbel.suppress", "offscreen"),
           {},
           judged(Rect{0, 0, 0, 0})},
      });
  SemanticNode sheet = withAttribute(
      box("sheet", {0, 0, 100, 50}, {button("out", {10, 60, 10, 10}), button("far", {10, 900, 10, 10})}),
      "overlaySurface", true);
  check(OffscreenRule(OffscreenRule::OverlayFrames::unbound),
        {{"an unbounded overlay's content is judged against the viewport",
          screen({sheet}),
          {"far error: 'far' is visible but sits entirely outside the 390 x 844 pt viewport (frame origin 10, "
           "900)"}}});
  LintContext errors = judged(Rect{0, 0, 0, 0});
  std::vector<Finding> plain = OffscreenRule().evaluate(screen({}), errors);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_TRUE(plain[0].isNotJudged());
  errors.severityOverrides["offscreen"] = Finding::Severity::error;
  std::vector<Finding> overridden = OffscreenRule().evaluate(screen({}), errors);
  ASSERT_EQ(overridden.size(), 1u);
  EXPECT_FALSE(overridden[0].isNotJudged());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
