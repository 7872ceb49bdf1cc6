#include "kernel/delta/tree_diff_error.hpp"

#include <gtest/gtest.h>

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(TreeDiffError, DescriptionTexts) {
  struct Case {
    TreeDiffError error;
    const char* text;
  } cases[] = {
      {TreeDiffError::pathNotFound(NodePath{{"$root", "a"}}), "no node at path '$root/a'"},
      {TreeDiffError::indexOutOfRange(NodePath::root(), 5), "index 5 out of range under '$root'"},
      {TreeDiffError::conflictingIndex(NodePath{{"$root", "list"}}, 0), "index 0 claimed twice under '$root/list'"},
      {TreeDiffError::indexOutOfRange(NodePath::root(), -1), "index -1 out of range under '$root'"},
      {TreeDiffError::malformedChange("childIndex"), "change key 'childIndex' is unknown or carried a wrong value"},
      {TreeDiffError::rootRemoved(), "delta removed the tree root"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.error.description(), c.text);
  EXPECT_EQ(TreeDiffError::rootRemoved(), TreeDiffError::rootRemoved());
  EXPECT_FALSE(TreeDiffError::indexOutOfRange(NodePath::root(), 1) ==
               TreeDiffError::conflictingIndex(NodePath::root(), 1));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
