#include "kernel/rules/inconsistent_spacing_rule.hpp"

#include <gtest/gtest.h>

#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(InconsistentSpacingRule, GapsWithinTheMembersTolerancesAreTheRhythm) {
  // Recognised rows 8 pt apart whose boxes jitter: one gap reads 11 pt.
  auto column = [](double tolerance) {
    std::vector<SemanticNode> items;
    const double tops[] = {0, 28, 56, 87, 115};
    for (std::size_t i = 0; i < 5; ++i)
      items.push_back(withAttribute(text("row" + std::to_string(i + 1), Rect{0, tops[i], 100, 20}),
                                    "quorbel.frameTolerance", tolerance));
    return screen({box("column", {0, 0, 100, 400}, items)});
  };
  check(InconsistentSpacingRule(),
        {
            {"within 2 + 2 pt", column(2), {}},
            {"within 1 + 1 pt, 3 off",
             column(1),
             {"row4 warning: 'row4' sits 11 pt below 'row3' but the other vertical gaps here are 8 pt"}},
            {"plain nodes",
             column(0),
             {"row4 warning: 'row4' sits 11 pt below 'row3' but the other vertical gaps here are 8 pt"}},
        });
}

// With kinds, each kind of gap keeps its own rhythm and needs enough gaps of its own.
TEST(InconsistentSpacingRule, GapsOfOneKindKeepARhythmOfTheirOwn) {
  // Rows named by kind: the gap takes the kind of the row above it.
  auto column = [](std::vector<std::pair<std::string, double>> rows) {
    std::vector<SemanticNode> items;
    double y = 0;
    for (const auto& [name, gap] : rows) {
      items.push_back(text(name, Rect{0, y, 100, 20}));
      y += 20 + gap;
    }
    return screen({box("column", {0, 0, 100, 400}, items)});
  };
  const auto byLetter = [](const SemanticNode& previous, const SemanticNode&) { return previous.id.substr(0, 1); };
  const InconsistentSpacingRule rule({}, byLetter);
  check(rule,
        {
            {"too few gaps of each kind", column({{"p1", 16}, {"p2", 16}, {"d1", 0}, {"d2", 0}, {"d3", 0}}), {}},
            {"a departure within its kind",
             column({{"p1", 16}, {"p2", 16}, {"p3", 30}, {"p4", 16}, {"d1", 0}, {"d2", 0}, {"d3", 0}}),
             {"p4 warning: 'p4' sits 30 pt below 'p3' but the other vertical gaps here are 16 pt"}},
        });
}

TEST(InconsistentSpacingRule, Examples) {
  auto column = [](std::vector<double> gaps, std::vector<SemanticNode> extra = {}) {
    std::vector<SemanticNode> items;
    double y = 0;
    for (std::size_t i = 0; i <= gaps.size(); ++i) {
      items.push_back(text("item" + std::to_string(i + 1), Rect{0, y, 100, 20}));
      if (i < gaps.size()) y += 20 + gaps[i];
    }
    for (SemanticNode& e : extra) items.push_back(std::move(e));
    return screen({box("column", {0, 0, 100, 400}, items)});
  };
  check(InconsistentSpacingRule(),
        {
            {"rhythm is a mean",
             column({8, 8.2, 7.9, 12}),
             {"item5 warning: 'item5' sits 12 pt below 'item4' but the other vertical gaps here are 8.03333 pt"}},
            {"0.4 departure", column({8, 8, 8.4, 8}), {}},
            {"0.6 departure",
             column({8, 8, 8.6, 8}),
             {"item4 warning: 'item4' sits 8.6 pt below 'item3' but the other vertical gaps here are 8 pt"}},
            {"half the gaps is no rhythm", column({8, 8, 16, 16}), {}},
            {"three members", column({8, 30}), {}},
            {"overlap of 0.4 still stacks",
             column({8, 8, -0.4, 8}),
             {"item4 warning: 'item4' sits -0.4 pt below 'item3' but the other vertical gaps here are 8 pt"}},
            {"overlap of 0.6 breaks the stack", column({8, 8, -0.6, 8}), {}},
            {"hidden, zero-width and spacer are not members",
             column({8, 8, 16, 8}, {hidden(text("h", {0, 50, 100, 5})), text("z", {0, 51, 0, 5}),
                                    node("s", Role::Kind::spacer, {0, 52, 100, 3})}),
             {"item4 warning: 'item4' sits 16 pt below 'item3' but the other vertical gaps here are 8 pt"}},
            {"a row",
             screen({box("row", {0, 0, 300, 20},
                         {button("a", {0, 0, 20, 20}), button("b", {30, 0, 20, 20}), button("c", {60, 0, 20, 20}),
                          button("d", {110, 0, 20, 20})})}),
             {"d warning: 'd' sits 30 pt after 'c' but the other horizontal gaps here are 10 pt"}},
            {"diagonal",
             screen({box("d", {0, 0, 300, 300},
                         {button("a", {0, 0, 20, 20}), button("b", {30, 30, 20, 20}), button("c", {60, 60, 20, 20}),
                          button("e", {110, 110, 20, 20})})}),
             {}},
            {"grid",
             screen({box("g", {0, 0, 300, 300},
                         {button("a", {0, 0, 20, 20}), button("b", {30, 0, 20, 20}), button("c", {0, 30, 20, 20}),
                          button("e", {30, 30, 20, 20})})}),
             {}},
        });
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
