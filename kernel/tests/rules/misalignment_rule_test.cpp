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
            {"an edge aligned with an earlier sibling leaves the others looking further",
             screen({button("a", {0, 0, 50, 30}), button("b", {103, 40, 50, 30}), button("c", {101, 0, 40, 30})}),
             {"c warning: 'c' misses leading alignment with 'b' by 2 pt (101 vs 103)"}},
            {"zero-width, hidden and spacer children are not references",
             screen({button("a", {0, 0, 50, 30}), button("z", {1, 40, 0, 30}), hidden(button("h", {1, 40, 50, 30})),
                     node("s", Role::Kind::spacer, {1, 40, 50, 30})}),
             {}},
            {"children of a hidden parent",
             screen({hidden(box("p", {0, 0, 100, 100}, {button("a", {0, 0, 50, 30}), button("b", {1, 40, 50, 30})}))}),
             {"b warning: 'b' misses leading alignment with 'a' by 1 pt (1 vs 0)"}},
        });
  EXPECT_EQ(MisalignmentRule::edgeFromRawValue("trailing"), MisalignmentRule::Edge::trailing);
}

// Text located by recognition: its boxes jitter with the glyphs' shapes.
SemanticNode recognised(SemanticNode n, double tolerance) {
  return withAttribute(std::move(n), "quorbel.frameTolerance", tolerance);
}

TEST(MisalignmentRule, DifferencesWithinTheNodesToleranceAreAligned) {
  // Rows of recognised labels whose boxes start 3.3 pt apart, as "Keyboard"
  // and "Language" do; beyond both tolerances an offset is still a miss.
  auto rows = [](double x2, double toleranceA, double toleranceB) {
    return screen({recognised(text("a", {20, 0, 80, 20}), toleranceA),
                   recognised(text("b", {x2, 40, 80, 20}), toleranceB)});
  };
  check(MisalignmentRule(),
        {
            {"3.3 apart, both within 2 pt", rows(23.3, 2, 2), {}},
            {"3.3 apart, plain nodes",
             rows(23.3, 0, 0),
             {"b warning: 'b' misses leading alignment with 'a' by 3.3 pt (23.3 vs 20)"}},
            {"2 apart, one within 2 pt", rows(22, 0, 2), {}},
            {"2 apart, the earlier within 2 pt", rows(22, 2, 0), {}},
            {"3 apart, one within 2 pt",
             rows(23, 2, 0),
             {"b warning: 'b' misses leading alignment with 'a' by 3 pt (23 vs 20)"}},
            {"a tolerance that is no number counts as none",
             screen({withAttribute(text("a", {20, 0, 80, 20}), "quorbel.frameTolerance", "2"),
                     text("b", {22, 40, 80, 20})}),
             {"b warning: 'b' misses leading alignment with 'a' by 2 pt (22 vs 20)"}},
        });
  // Past the scanned few, the sorted lookup gives way to the tolerances too.
  std::vector<SemanticNode> many;
  for (int i = 0; i < 40; ++i)
    many.push_back(recognised(text("t" + std::to_string(i), {20.0 + (i % 2) * 3.3, 30.0 * i, 80, 20}), 2));
  check(MisalignmentRule(), {{"forty recognised rows", screen(many), {}}});
  EXPECT_EQ(MisalignmentRule::edgeFromRawValue("Top"), std::nullopt);
  EXPECT_EQ(MisalignmentRule::value(MisalignmentRule::Edge::bottom, Rect{1, 2, 3, 4}), 6);
}

// Siblings that are not comparable neither settle an edge nor miss it.
TEST(MisalignmentRule, OnlyComparableSiblingsAreReferences) {
  const auto notFromX = [](const SemanticNode& candidate, const SemanticNode& earlier, MisalignmentRule::Edge) {
    return candidate.id.front() != 'x' && earlier.id.front() != 'x';
  };
  check(MisalignmentRule(notFromX),
        {
            {"a closer sibling of another sort does not settle the edge",
             screen({button("a", {0, 0, 50, 30}), button("x", {2, 40, 48, 30}), button("c", {2, 80, 48, 30})}),
             {"c warning: 'c' misses leading alignment with 'a' by 2 pt (2 vs 0)"}},
            {"nor does it miss", screen({button("x", {0, 0, 50, 30}), button("b", {2, 40, 48, 30})}), {}},
        });
  // Past the scanned few, every earlier sibling is still asked.
  std::vector<SemanticNode> many;
  for (int i = 0; i < 40; ++i) many.push_back(button("x" + std::to_string(i), {0, 40.0 * i, 50, 30}));
  many.push_back(button("b", {2, 1600, 48, 30}));
  check(MisalignmentRule(notFromX), {{"forty of another sort", screen(many), {}}});
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
