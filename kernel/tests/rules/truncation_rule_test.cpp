#include "kernel/rules/truncation_rule.hpp"

#include <gtest/gtest.h>

#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(TruncationRule, Examples) {
  auto label = [](double width, double intrinsic, std::int64_t rendered, std::int64_t ideal) {
    return screen({withMetrics(text("label", {0, 0, width, 20}), intrinsic, rendered, ideal)});
  };
  check(
      TruncationRule(),
      {
          {"lines cut", label(100, 50, 1, 3), {"label error: 'label' rendered 1 of 3 lines"}},
          {"all lines, too narrow for one line is not judged at 3", label(10, 500, 3, 3), {}},
          {"more lines than needed, too narrow",
           label(100, 120, 2, 1),
           {"label error: 'label' needs 120 pt of width on one line but was given 100 pt"}},
          {"no metrics, or hidden", screen({text("a", {0, 0, 1, 1}), hidden(withMetrics(text("b", {}), 9, 1, 3))}), {}},
          {"a button with metrics",
           screen({withMetrics(button("b", {0, 0, 10, 10}), 10, 0, 2)}),
           {"b error: 'b' rendered 0 of 2 lines"}},
      });
  auto found = TruncationRule().evaluate(label(100, 50, 1, 3), LintContext::macOS(Rect{0, 0, 1, 1}, "s"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].suggestion, "allow 3 lines (.lineLimit(3)) or increase the frame height");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
