#include "kernel/rules/empty_container_rule.hpp"

#include <gtest/gtest.h>

#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(EmptyContainerRule, Examples) {
  auto hiddenLeaf = hidden(text("h", {0, 0, 10, 10}));
  check(EmptyContainerRule(),
        {
            {"a visible row with content",
             screen({text("title", {0, 0, 10, 10}),
                     node("list", Role::Kind::list, {0, 0, 200, 100},
                          {node("row", Role::Kind::listRow, {0, 0, 200, 30}, {text("t", {0, 0, 50, 20})})})}),
             {}},
            {"no children at all", screen({text("title", {0, 0, 10, 10}), box("empty", {0, 0, 50, 50})}), {}},
            {"1.5 wide",
             screen({text("title", {0, 0, 10, 10}), box("thin", {0, 0, 1.5, 100}, {hiddenLeaf})}),
             {"thin warning: 'thin' reserves 1.5 x 100 pt but renders nothing"}},
            {"spacer and zero-width image",
             screen({text("title", {0, 0, 10, 10}), box("c", {0, 0, 50, 50},
                                                        {node("s", Role::Kind::spacer, {0, 0, 10, 10}),
                                                         node("i", Role::Kind::image, {0, 0, 0, 10})})}),
             {"c warning: 'c' reserves 50 x 50 pt but renders nothing"}},
            {"outer reported, not inner",
             screen({text("title", {0, 0, 10, 10}),
                     box("outer", {0, 0, 50, 50}, {box("inner", {0, 0, 20, 20}, {hiddenLeaf})})}),
             {"outer warning: 'outer' reserves 50 x 50 pt but renders nothing"}},
            {"suppressed outer lets the inner be reported",
             screen({text("title", {0, 0, 10, 10}),
                     withAttribute(box("outer", {0, 0, 50, 50}, {box("inner", {0, 0, 20, 20}, {hiddenLeaf})}),
                                   "quorbel.suppress", "empty-container")}),
             {"inner warning: 'inner' reserves 20 x 20 pt but renders nothing"}},
            {"hidden container is not reported, containers below it are",
             screen({text("title", {0, 0, 10, 10}),
                     hidden(box("h", {0, 0, 50, 50}, {box("inner", {0, 0, 20, 20}, {hiddenLeaf})}))}),
             {"inner warning: 'inner' reserves 20 x 20 pt but renders nothing"}},
            {"custom Container role is content, never a container",
             screen({custom("k", "Container", {0, 0, 50, 50}, {hiddenLeaf})}),
             {}},
            {"child container without children renders nothing",
             screen({text("title", {0, 0, 10, 10}), box("c", {0, 0, 50, 50}, {box("kid", {0, 0, 10, 10})})}),
             {"c warning: 'c' reserves 50 x 50 pt but renders nothing"}},
        });
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
