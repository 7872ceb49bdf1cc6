#include "kernel/rules/duplicate_probe_id_rule.hpp"

#include <gtest/gtest.h>

#include "kernel/tests/rules/rule_test_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

TEST(DuplicateProbeIDRule, Examples) {
  check(
      DuplicateProbeIDRule(),
      {
          {"hidden and zero-size nodes count, the root too",
           node("Row", Role::Kind::container, {0, 0, 10, 10},
                {hidden(text("Row", {0, 0, 1, 1})), text("row", {0, 0, 0, 0}), text("", {}), text("", {})}),
           {"Row error: probe id 'Row' appears 2 times — tree diffing falls back to positional matching and "
            "act-targeting becomes ambiguous"}},
          {"ids in code-point order",
           screen({text("b", {}), text("B", {}), text("b", {}), text("B", {})}),
           {"B error: probe id 'B' appears 2 times — tree diffing falls back to positional matching and act-targeting "
            "becomes ambiguous",
            "b error: probe id 'b' appears 2 times — tree diffing falls back to positional matching and act-targeting "
            "becomes ambiguous"}},
          {"only the first node's suppression counts",
           screen({withAttribute(text("a", {}), "quorbel.suppress", true), text("a", {}), text("b", {}),
                   withAttribute(text("b", {}), "quorbel.suppress", true)}),
           {"b error: probe id 'b' appears 2 times — tree diffing falls back to positional matching and act-targeting "
            "becomes ambiguous"}},
      });
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
