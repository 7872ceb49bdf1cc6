#include "kernel/rules/sibling_overlap_rule.hpp"

#include <gtest/gtest.h>

#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(SiblingOverlapRule, Examples) {
  auto two = [](SemanticNode a, SemanticNode b) { return screen({std::move(a), std::move(b)}); };
  SemanticNode a = button("a", {0, 0, 100, 40});
  check(
      SiblingOverlapRule(),
      {
          {"touching", two(a, button("b", {0, 40, 100, 40})), {}},
          {"narrow overlap", two(a, button("b", {99.6, 0, 100, 40})), {}},
          {"z-index 0", two(withZIndex(a, 0), button("b", {0, 10, 100, 40})), {}},
          {"zstack parent", screen({custom("z", "zStack", {0, 0, 100, 100}, {a, button("b", {0, 10, 100, 40})})}), {}},
          {"system-rendered sibling",
           two(withAttribute(a, "quorbel.rendering", "system"), button("b", {0, 10, 100, 40})),
           {}},
          {"System with a capital is not",
           two(withAttribute(a, "quorbel.rendering", "System"), button("b", {0, 10, 100, 40})),
           {"b error: 'b' overlaps sibling 'a' by 100 x 30 pt"}},
          {"three mutually overlapping",
           screen({a, button("b", {0, 10, 100, 40}), button("c", {0, 20, 100, 40})}),
           {"b error: 'b' overlaps sibling 'a' by 100 x 30 pt", "c error: 'c' overlaps sibling 'a' by 100 x 20 pt",
            "c error: 'c' overlaps sibling 'b' by 100 x 30 pt"}},
          {"hidden or empty sibling",
           screen({a, hidden(button("b", {0, 10, 100, 40})), button("c", {0, 10, 0, 40})}),
           {}},
      });
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
