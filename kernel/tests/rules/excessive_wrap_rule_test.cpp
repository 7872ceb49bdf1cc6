#include "kernel/rules/excessive_wrap_rule.hpp"

#include <gtest/gtest.h>

#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(ExcessiveWrapRule, Examples) {
  auto label = [](double width, double intrinsic, std::int64_t rendered, std::int64_t ideal) {
    return screen({withMetrics(text("label", {0, 0, width, 80}), intrinsic, rendered, ideal)});
  };
  LintContext none = LintContext::macOS(Rect{0, 0, 390, 844}, "s");
  none.maximumWrappedLines = 0;
  check(ExcessiveWrapRule(),
        {
            {"width at the tolerance", label(0.5, 350, 5, 5), {}},
            {"width past the tolerance",
             label(0.6, 3, 5, 5),
             {"label warning: 'label' wraps onto 5 lines — it needs 3 pt but was given 0.6 pt (5.0x)"}},
            {"rendered count plays no part",
             label(100, 500, 2, 5),
             {"label warning: 'label' wraps onto 5 lines — it needs 500 pt but was given 100 pt (5.0x)"}},
            {"a button with metrics",
             screen({withMetrics(button("b", {0, 0, 100, 80}), 350, 4, 4)}),
             {"b warning: 'b' wraps onto 4 lines — it needs 350 pt but was given 100 pt (3.5x)"}},
            {"hidden", screen({hidden(withMetrics(text("label", {0, 0, 100, 80}), 350, 4, 4))}), {}},
            {"maximum 0",
             label(100, 50, 1, 1),
             {"label warning: 'label' wraps onto 1 lines — it needs 50 pt but was given 100 pt (0.5x)"},
             none},
        });
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
