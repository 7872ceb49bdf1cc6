// A node kept as a record reads back as the node it was made from, whatever
// its fields, however many nodes share the record's blocks.

#include "kernel/tree/pre_order_nodes.hpp"

#include <gtest/gtest.h>

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

// Nodes whose fields vary with `at`: absent, empty and long texts, custom
// roles met again, attribute lists long enough to cross a block.
SemanticNode varied(std::size_t at) {
  SemanticNode node;
  node.id = at % 4 == 0 ? "" : "n" + std::to_string(at);
  node.role = at % 3 == 0 ? Role::custom("Custom" + std::to_string(at % 5)) : Role(Role::Kind::button);
  node.frame = Rect{double(at), 1, 2, 3};
  if (at % 5 == 1) node.text = "";
  if (at % 5 == 2) node.text = std::string(at % 7 == 0 ? 70000 : 10, 'x');
  std::size_t attributes = at % 50 == 3 ? 700 : at % 3;
  for (std::size_t k = 0; k < attributes; ++k) node.attributes.insert_or_assign("k" + std::to_string(k), double(k));
  if (at % 2 == 0) node.isVisible = at % 4 == 0;
  if (at % 6 == 0) node.zIndex = double(at);
  if (at % 7 == 0) node.textMetrics = TextMetrics{double(at), 1, 2};
  if (at % 8 != 0) node.structuralPath = "$root/button[" + std::to_string(at) + "]";
  return node;
}

TEST(PreOrderNodes, ReadEachNodeBackAsItWasAdded) {
  PreOrderNodes nodes;
  constexpr std::size_t kCount = 3000;
  for (std::size_t at = 0; at < kCount; ++at)
    EXPECT_EQ(nodes.add(at == 0 ? PreOrderNodes::noParent : std::uint32_t(at / 2), varied(at)), at);
  ASSERT_EQ(nodes.size(), kCount);
  for (std::size_t at = 0; at < kCount; ++at) {
    SCOPED_TRACE(at);
    EXPECT_EQ(nodes[at].semanticNode(), varied(at));
    EXPECT_EQ(nodes[at], NodeView(varied(at)));
  }
  std::vector<std::uint32_t> parents = nodes.releaseParents();
  EXPECT_EQ(parents[0], PreOrderNodes::noParent);
  EXPECT_EQ(parents[kCount - 1], (kCount - 1) / 2);
}

TEST(PreOrderNodes, EqualWhenTheirNodesAreEqualWhateverOrderFieldsWereSet) {
  PreOrderNodes added;
  added.add(PreOrderNodes::noParent, varied(7));
  PreOrderNodes set;
  std::uint32_t at = set.add(PreOrderNodes::noParent);
  SemanticNode node = varied(7);
  set.setStructuralPath(at, node.structuralPath);
  set.setTextMetrics(at, *node.textMetrics);
  set.setAttributes(at, node.attributes);
  set.setFrame(at, node.frame);
  set.setRole(at, node.role);
  set.setText(at, *node.text);
  set.setID(at, node.id);
  EXPECT_EQ(added, set);
  set.setText(at, "");
  EXPECT_FALSE(added == set);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
