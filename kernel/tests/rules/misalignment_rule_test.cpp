#include "kernel/rules/misalignment_rule.hpp"

#include <gtest/gtest.h>

#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(MisalignmentRule, Examples) {
  auto pair = [](double x1, double x2) {
    return screen({button("a", {x1, 0, 50, 30}), button("b", {x2, 40, 50, 30})});
  };
  check(MisalignmentRule(),
        {
            {"4 apart is deliberate", pair(0, 4), {}},
            {"3.75 apart is a miss",
             pair(0, 3.75),
             {"b warning: 'b' misses leading alignment with 'a' by 3.75 pt (3.75 vs 0)"}},
            {"1.25 apart", pair(0, 1.25), {"b warning: 'b' misses leading alignment with 'a' by 1.25 pt (1.25 vs 0)"}},
            {"aligned with a later reference settles the edge",
             screen({button("a", {0, 0, 50, 30}), button("b", {2, 40, 48, 30}), button("c", {2, 80, 48, 30})}),
             {"b warning: 'b' misses leading alignment with 'a' by 2 pt (2 vs 0)"}},
            {"closest earlier sibling per edge, the earlier on a tie; the largest edge miss wins",
             screen({button("a", {0, 0, 50, 30}), button("b", {3, 40, 50, 30}), button("c", {2, 80, 49.5, 30})}),
             {"b warning: 'b' misses leading alignment with 'a' by 3 pt (3 vs 0)",
              "c warning: 'c' misses trailing alignment with 'a' by 1.5 pt (51.5 vs 50)"}},
            {"zero-width, hidden and spacer children are not references",
             screen({button("a", {0, 0, 50, 30}), button("z", {1, 40, 0, 30}), hidden(button("h", {1, 40, 50, 30})),
                     node("s", Role::Kind::spacer, {1, 40, 50, 30})}),
             {}},
            {"children of a hidden parent",
             screen({hidden(box("p", {0, 0, 100, 100}, {button("a", {0, 0, 50, 30}), button("b", {1, 40, 50, 30})}))}),
             {"b warning: 'b' misses leading alignment with 'a' by 1 pt (1 vs 0)"}},
        });
  EXPECT_EQ(MisalignmentRule::edgeFromRawValue("trailing"), MisalignmentRule::Edge::trailing);
  EXPECT_EQ(MisalignmentRule::edgeFromRawValue("Top"), std::nullopt);
  EXPECT_EQ(MisalignmentRule::value(MisalignmentRule::Edge::bottom, Rect{1, 2, 3, 4}), 6);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
