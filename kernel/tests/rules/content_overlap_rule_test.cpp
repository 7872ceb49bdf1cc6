#include "kernel/rules/content_overlap_rule.hpp"

#include <gtest/gtest.h>

#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(ContentOverlapRule, Examples) {
  auto rows = [](SemanticNode a, SemanticNode b, SemanticNode root = box("", {0, 0, 390, 844})) {
    root.children = {box("row1", {0, 0, 100, 20}, {std::move(a)}), box("row2", {0, 20, 100, 20}, {std::move(b)})};
    return root.withAssignedStructuralPaths("root");
  };
  SemanticNode t1 = text("text1", {0, 0, 100, 30});
  SemanticNode t2 = text("text2", {0, 20, 100, 20});
  std::string found = "text2 error: 'text2' overlaps 'text1' by 100 x ";
  std::string tail = " pt — the two have different parents, so no single container's layout can resolve it";
  check(ContentOverlapRule(),
        {
            {"0.6 high", rows(text("text1", {0, 0, 100, 20.6}), t2), {found + "0.6" + tail}},
            {"same parent is left to the sibling rule", screen({box("row", {0, 0, 100, 40}, {t1, t2})}), {}},
            {"one inside an overlay, one outside",
             screen({box("row1", {0, 0, 100, 20}, {t1}),
                     withAttribute(box("sheet", {0, 0, 100, 100}, {t2}), "overlaySurface", true)}),
             {}},
            {"both inside one overlay",
             screen({withAttribute(box("sheet", {0, 0, 100, 100},
                                       {box("row1", {0, 0, 100, 20}, {t1}), box("row2", {0, 20, 100, 20}, {t2})}),
                                   "overlaySurface", true)}),
             {found + "10" + tail}},
            {"z-index on the root", rows(t1, t2, withZIndex(box("", {0, 0, 390, 844}), 0)), {}},
            {"ZStack on a path", rows(t1, t2, custom("", "ZStack", {0, 0, 390, 844})), {}},
            {"scrolled out of the container",
             screen({box("row1", {0, 0, 100, 20}, {t1}),
                     withAttribute(box("scroll", {0, 20, 100, 20}, {text("text2", {0, 100, 100, 20})}),
                                   "scrollContainer", true)}),
             {}},
            {"half scrolled out: only the visible part counts",
             screen({box("row1", {0, 0, 100, 20}, {text("text1", {0, 0, 100, 40})}),
                     withAttribute(box("scroll", {0, 20, 50, 20}, {text("text2", {0, 20, 100, 20})}), "scrollContainer",
                                   true)}),
             {"text2 error: 'text2' overlaps 'text1' by 50 x 20" + tail}},
            {"hidden container with visible children; a hidden leaf never counts",
             screen({hidden(box("row1", {0, 0, 100, 20}, {t1})),
                     box("row2", {0, 20, 100, 20}, {t2, hidden(text("x", {0, 0, 100, 40}))})}),
             {found + "10" + tail}},
            {"paths never assigned and ids empty",
             box("", {0, 0, 390, 844},
                 {box("", {0, 0, 100, 20}, {text("", {0, 0, 100, 30})}),
                  box("", {0, 20, 100, 20}, {text("", {0, 20, 100, 20})})}),
             {}},
            {"one leaf overlapping two earlier ones",
             screen({box("r1", {0, 0, 100, 20}, {text("a", {0, 0, 100, 30})}),
                     box("r2", {0, 0, 100, 20}, {text("b", {0, 0, 100, 30})}),
                     box("r3", {0, 20, 100, 20}, {text("c", {0, 20, 100, 20})})}),
             {"b error: 'b' overlaps 'a' by 100 x 30" + tail, "c error: 'c' overlaps 'a' by 100 x 10" + tail,
              "c error: 'c' overlaps 'b' by 100 x 10" + tail}},
            {"suppressed later leaf", rows(t1, withAttribute(t2, "quorbel.suppress", "content-overlap")), {}},
            {"suppressed earlier leaf",
             rows(withAttribute(t1, "quorbel.suppress", "content-overlap"), t2),
             {found + "10" + tail}},
        });
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
