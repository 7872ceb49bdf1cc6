#include "kernel/rules/clipped_content_rule.hpp"

#include <gtest/gtest.h>

#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(ClippedContentRule, Examples) {
  auto parentWith = [](SemanticNode parent, SemanticNode child) {
    parent.children.push_back(std::move(child));
    return screen({std::move(parent)});
  };
  SemanticNode parent = box("parent", {0, 0, 100, 40});
  check(ClippedContentRule(),
        {
            {"overflow of 0.6",
             parentWith(parent, text("child", {0, 0, 100.6, 20})),
             {"child error: 'child' extends 0.6 pt past the trailing edge of 'parent'"}},
            {"child of the root larger than the root", screen({text("big", {0, 0, 1000, 1000})}), {}},
            {"grandparent is named",
             screen({box("outer", {0, 0, 100, 100}, {box("inner", {0, 0, 50, 50}, {text("t", {0, 0, 120, 10})})})}),
             {"t error: 't' extends 20 pt past the trailing edge of 'outer'"}},
            {"tie goes to leading",
             parentWith(parent, text("c", {-3, 0, 50, 43})),
             {"c error: 'c' extends 3 pt past the leading edge of 'parent'"}},
            {"larger bottom wins",
             parentWith(parent, text("c", {-3, 0, 50, 44})),
             {"c error: 'c' extends 4 pt past the bottom edge of 'parent'"}},
            {"hidden scroll container ends the chain; its content is still judged inside",
             screen({box("outer", {0, 0, 100, 100},
                         {hidden(withAttribute(box("scroll", {0, 0, 100, 100},
                                                   {box("row", {0, 0, 100, 500}, {text("t", {0, 0, 150, 10})})}),
                                               "scrollContainer", true))})}),
             {"t error: 't' extends 50 pt past the trailing edge of 'row'"}},
            {"overlay larger than its parent; content judged against the overlay only",
             screen({box("host", {0, 0, 100, 100},
                         {custom("pop", "AXPopover", {0, 0, 300, 300}, {text("t", {0, 0, 310, 10})})})}),
             {"t error: 't' extends 10 pt past the trailing edge of 'pop'"}},
            {"hidden, empty, spacer and system parents clip nothing",
             screen({hidden(box("h", {0, 0, 10, 10}, {text("a", {0, 0, 50, 5})})),
                     box("z", {0, 0, 0, 10}, {text("b", {0, 0, 50, 5})}),
                     node("s", Role::Kind::spacer, {0, 0, 10, 10}, {text("c", {0, 0, 50, 5})}),
                     withAttribute(box("sys", {0, 0, 10, 10}, {text("d", {0, 0, 50, 5})}), "quorbel.rendering",
                                   "system")}),
             {}},
            {"path stands in for an empty id",
             parentWith(parent, text("", {0, 0, 110, 20})),
             {"root/container[0]/text[0] error: 'root/container[0]/text[0]' extends 10 pt past the trailing edge of "
              "'parent'"}},
        });
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
