#include "kernel/tree/node_path.hpp"

#include <gtest/gtest.h>

#include "kernel/delta/tree_delta_json.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::JsonError;

TEST(NodePath, NavigationAndDescription) {
  NodePath root = NodePath::root();
  EXPECT_EQ(root.description(), "$root");
  EXPECT_EQ(root.leaf(), "$root");
  EXPECT_FALSE(root.parent());
  NodePath list = root.appending("list");
  EXPECT_EQ(list.description(), "$root/list");
  EXPECT_EQ(list.parent(), root);
  NodePath empty;
  EXPECT_EQ(empty.description(), "");
  EXPECT_EQ(empty.leaf(), "");
  EXPECT_NE((NodePath{{"$root", "a"}}), (NodePath{{"$root", "A"}}));
  EXPECT_EQ(std::hash<NodePath>{}(NodePath{{"$root", "a"}}), std::hash<NodePath>{}(NodePath{{"$root", "a"}}));

  for (auto attempt :
       {+[] { foundation::jsonText(NodePath{}); }, +[] { nodePathFromJson(foundation::parseJson("[]").root()); }}) {
    try {
      attempt();
      ADD_FAILURE();
    } catch (const JsonError& e) {
      EXPECT_EQ(e.description(), "node path has no segments");
    }
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
