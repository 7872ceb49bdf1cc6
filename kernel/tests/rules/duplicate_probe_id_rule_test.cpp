#include "kernel/rules/duplicate_probe_id_rule.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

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

// Enough ids to fill the counting table far past its first size, many
// carried several times and spread over the tree, many once: each repeated
// id counted in full and listed in byte order, as a map of counts gives them.
TEST(DuplicateProbeIDRule, CountsEveryIdOfALargeTree) {
  std::vector<SemanticNode> rows;
  std::map<std::string, int> counts;
  for (int i = 0; i < 3000; ++i) {
    std::string id = i % 3 == 0 ? "once" + std::to_string(i) : "id" + std::to_string((i * 7919) % 700);
    ++counts[id];
    rows.push_back(text(id, {}));
    rows.push_back(text("", {}));
  }
  Lines expected;
  for (const auto& [id, count] : counts)
    if (count > 1)
      expected.push_back(id + " error: probe id '" + id + "' appears " + std::to_string(count) +
                         " times — tree diffing falls back to positional matching and act-targeting becomes ambiguous");
  ASSERT_EQ(expected.size(), 700u);
  check(DuplicateProbeIDRule(), {{"three thousand ids", screen(std::move(rows)), expected}});
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
