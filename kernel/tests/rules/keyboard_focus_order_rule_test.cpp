#include "kernel/rules/keyboard_focus_order_rule.hpp"

#include <gtest/gtest.h>

#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(KeyboardFocusOrderRule, Examples) {
  auto ordered = [](std::vector<double> orders) {
    std::vector<SemanticNode> items;
    for (std::size_t i = 0; i < orders.size(); ++i)
      items.push_back(withAttribute(text("n" + std::to_string(i + 1), {}), "focus.order", orders[i]));
    return screen(items);
  };
  std::string unreachable = " warning: '%' is interactive but not keyboard-focusable.";
  auto line = [](std::string id, std::string pattern) { return id + pattern.replace(pattern.find('%'), 1, id); };
  check(
      KeyboardFocusOrderRule(),
      {
          {"focused without ring attribute", screen({withAttribute(button("b", {}), "focused", true)}), {}},
          {"focus.focused alone, focused false",
           screen({withAttribute(withAttribute(withAttribute(button("b", {}), "focused", false), "focus.focused", true),
                                 "focus.ringVisible", false)}),
           {"b error: 'b' has keyboard focus without a visible focus ring."}},
          {"unreachable button unless disabled",
           screen({withAttribute(button("b", {}), "focus.focusable", false),
                   withAttribute(withAttribute(button("d", {}), "focus.focusable", false), "disabled", true),
                   withAttribute(withAttribute(button("w", {}), "focus.focusable", false), "web.disabled", true)}),
           {line("b", unreachable)}},
          {"clickable container",
           screen({withAttribute(withAttribute(box("c", {}), "web.isClickable", true), "web.isFocusable", false),
                   withAttribute(box("k", {}), "web.isFocusable", false)}),
           {line("c", unreachable)}},
          {"tab index -1 despite focusable",
           screen({withAttribute(withAttribute(button("b", {}), "focus.focusable", true), "focus.tabIndex", -1)}),
           {line("b", unreachable)}},
          {"positive tab index",
           screen({withAttribute(text("a", {}), "focus.tabIndex", 0),
                   withAttribute(text("b", {}), "focus.tabIndex", 2.7),
                   withAttribute(withAttribute(text("c", {}), "focus.tabIndex", 0), "web.tabIndex", 3),
                   withAttribute(text("d", {}), "web.tabIndex", 3)}),
           {"b warning: 'b' uses positive tabindex (2), overriding natural tab order.",
            "d warning: 'd' uses positive tabindex (3), overriding natural tab order."}},
          {"equal neighbours", ordered({1, 1, 2}), {}},
          {"a drop",
           ordered({2, 1}),
           {"n2 warning: 'n2' appears out of logical keyboard tab order (order 1 follows 2)."}},
          {"1, 5, 2, 3",
           ordered({1, 5, 2, 3}),
           {"n3 warning: 'n3' appears out of logical keyboard tab order (order 2 follows 5)."}},
          {"3, 1, 2",
           ordered({3, 1, 2}),
           {"n2 warning: 'n2' appears out of logical keyboard tab order (order 1 follows 3)."}},
          {"hidden node takes no part",
           screen({withAttribute(text("a", {}), "focus.order", 2),
                   hidden(withAttribute(text("h", {}), "focus.order", 9)),
                   withAttribute(text("b", {}), "focus.order", 3)}),
           {}},
          {"suppressed drop still moves the reference",
           screen({withAttribute(text("a", {}), "focus.order", 5),
                   withAttribute(withAttribute(text("b", {}), "focus.order", 1), "quorbel.suppress", "*"),
                   withAttribute(text("c", {}), "focus.order", 2)}),
           {}},
          {"non-finite order is ignored", ordered({2, INFINITY, 3}), {}},
      });
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
