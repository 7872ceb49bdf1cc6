#include "kernel/rules/tap_target_rule.hpp"

#include <gtest/gtest.h>

#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(TapTargetRule, Examples) {
  auto raw = [](SemanticNode n, std::vector<std::pair<std::string, AttributeValue>> bounds) {
    for (auto& [key, value] : bounds) n = withAttribute(n, "appkit.rawBounds." + key, value);
    return n;
  };
  check(TapTargetRule(),
        {
            {"image is not judged, menu is",
             screen({node("i", Role::Kind::image, {0, 0, 10, 10}), node("m", Role::Kind::menu, {0, 0, 10, 10})}),
             {"m error: 'm' is 10 x 10 pt, below the 12 x 12 pt minimum hit size"}},
            {"painted frame",
             screen({raw(button("b", {0, 0, 8, 8}), {{"x", 0}, {"y", 0}, {"width", 20}, {"height", 20}})}),
             {}},
            {"three raw bounds or a string: layout frame",
             screen({raw(button("b", {0, 0, 8, 8}), {{"x", 0}, {"y", 0}, {"width", 20}}),
                     raw(button("c", {0, 0, 8, 8}), {{"x", 0}, {"y", 0}, {"width", 20}, {"height", "20"}})}),
             {"b error: 'b' is 8 x 8 pt, below the 12 x 12 pt minimum hit size",
              "c error: 'c' is 8 x 8 pt, below the 12 x 12 pt minimum hit size"}},
            {"zero-width and hidden", screen({button("z", {0, 0, 0, 8}), hidden(button("h", {0, 0, 8, 8}))}), {}},
        });
}

// A channel's hook excuses the small controls it finds set in text, and only those.
TEST(TapTargetRule, ControlsSetInTextAreExcused) {
  const auto inText = [](const FlatTree& tree, FlatTree::Index at) { return tree.node(at).id == "t"; };
  check(TapTargetRule(inText),
        {
            {"a control set in text beside one that is not",
             screen({button("t", {0, 0, 8, 8}), button("b", {20, 0, 8, 8})}),
             {"b error: 'b' is 8 x 8 pt, below the 12 x 12 pt minimum hit size"}},
        });
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
