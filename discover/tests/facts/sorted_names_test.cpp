#include "discover/facts/sorted_names.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quorbelui::discover {
namespace {
namespace QUORBELUI_TEST_UNIT {

std::vector<std::string> listed(SortedNames const& names) { return {names.begin(), names.end()}; }

TEST(SortedNames, KeepsNamesSortedWithoutRepeats) {
  SortedNames names{"b", "a", "c", "a", "", "B"};
  EXPECT_EQ(listed(names), (std::vector<std::string>{"", "B", "a", "b", "c"}));
  EXPECT_TRUE(names.contains("a"));
  EXPECT_TRUE(names.contains(""));
  EXPECT_FALSE(names.contains("A"));
  EXPECT_FALSE(SortedNames{}.contains(""));
}

// Merging as a node-based set would: every name once, in byte order.
TEST(SortedNames, InsertMergesARange) {
  struct Case {
    std::vector<std::string> into;
    std::vector<std::string> added;
  };
  std::vector<Case> cases = {
      {{}, {}},
      {{}, {"b", "a"}},
      {{"a", "c"}, {}},
      {{"a", "c", "e"}, {"d", "b", "a", "f", "b"}},
      {{"m"}, {"a", "z", "m"}},
  };
  for (Case const& c : cases) {
    SortedNames names;
    names.insert(c.into.begin(), c.into.end());
    names.insert(c.added.begin(), c.added.end());
    std::set<std::string> expected(c.into.begin(), c.into.end());
    expected.insert(c.added.begin(), c.added.end());
    EXPECT_EQ(listed(names), (std::vector<std::string>(expected.begin(), expected.end())));
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::discover
