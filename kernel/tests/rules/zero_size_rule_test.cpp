#include "kernel/rules/zero_size_rule.hpp"

#include <gtest/gtest.h>

#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(ZeroSizeRule, Examples) {
  SemanticNode painted = button("p", {0, 0, 40, 40});
  for (auto [key, value] : {std::pair{"x", 0.0}, {"y", 0.0}, {"width", 0.0}, {"height", 40.0}})
    painted = withAttribute(painted, std::string("appkit.rawBounds.") + key, value);
  check(ZeroSizeRule(), {
                            {"image is a warning",
                             screen({node("i", Role::Kind::image, {0, 0, 20, 0})}),
                             {"i warning: 'i' is visible but its frame is 20 x 0 pt"}},
                            {"negative container",
                             screen({box("c", {0, 0, 20, -5})}),
                             {"c warning: 'c' is visible but its frame is 20 x -5 pt"}},
                            {"spacer and probe roles are exempt; the capitalised prefix is not",
                             screen({node("s", Role::Kind::spacer, {}), custom("q", "quorbel.marker", {}),
                                     custom("Q", "Quorbel.marker", {})}),
                             {"Q warning: 'Q' is visible but its frame is 0 x 0 pt"}},
                            {"hidden; missing isVisible counts as visible",
                             screen({hidden(button("h", {})), withVisibility(button("v", {}), std::nullopt)}),
                             {"v error: 'v' is visible but its frame is 0 x 0 pt"}},
                            {"empty painted bounds are the size shown",
                             screen({painted}),
                             {"p error: 'p' is visible but its frame is 0 x 40 pt"}},
                        });
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
