#include "kernel/tree/semantic_node.hpp"

#include <gtest/gtest.h>

#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

// A node of 10 x 10 points at the origin.
SemanticNode leaf(std::string id, Role role, std::vector<SemanticNode> children = {}) {
  return testing::node(std::move(id), std::move(role), {0, 0, 10, 10}, std::move(children));
}

TEST(SemanticNode, PathsIdentityAndLookUp) {
  SemanticNode root =
      leaf("dup", Role::Kind::container,
           {leaf("", Role::Kind::button, {leaf("inner", Role::Kind::text)}), leaf("dup", Role::Kind::text),
            leaf("", Role::Kind::button), leaf("", Role::custom("AXSheet"))});
  SemanticNode withPaths = root.withAssignedStructuralPaths("root");
  std::vector<std::string> paths;
  for (const SemanticNode* node : withPaths.flattened()) paths.push_back(node->structuralPath);
  EXPECT_EQ(paths, (std::vector<std::string>{"root", "root/button[0]", "root/button[0]/text[0]", "root/text[1]",
                                             "root/button[2]", "root/AXSheet[3]"}));
  EXPECT_EQ(root.structuralPath, "");  // the original is unchanged

  EXPECT_EQ(withPaths.node("dup"), &withPaths);
  EXPECT_EQ(withPaths.node("inner")->structuralPath, "root/button[0]/text[0]");
  EXPECT_EQ(withPaths.node(""), nullptr);

  EXPECT_EQ(withPaths.identity(), "dup");
  EXPECT_EQ(withPaths.children[2].identity(), "@button[2]");
  EXPECT_EQ(leaf("", Role::Kind::text).identity(), "");
  EXPECT_TRUE(withPaths.children[3].isOverlaySurface());
}

TEST(SemanticNode, BoundingChildren) {
  SemanticNode root = leaf("root", Role::Kind::list);
  for (int i = 0; i < 150; ++i) root.children.push_back(leaf("row" + std::to_string(i), Role::Kind::listRow));
  for (int i = 0; i < 120; ++i) root.children[0].children.push_back(leaf("", Role::Kind::text));
  SemanticNode bounded = root.boundingChildren(SemanticNode::liveChildLimit);
  ASSERT_EQ(bounded.children.size(), 100u);
  EXPECT_EQ(bounded.children.back().id, "row99");
  EXPECT_EQ(bounded.attributes.at("childrenOmitted"), AttributeValue(50.0));
  EXPECT_EQ(bounded.children[0].attributes.at("childrenOmitted"), AttributeValue(20.0));
  EXPECT_FALSE(bounded.children[1].attribute("childrenOmitted"));

  SemanticNode none =
      leaf("r", Role::Kind::list, {leaf("", Role::Kind::text), leaf("", Role::Kind::text)}).boundingChildren(0);
  EXPECT_TRUE(none.children.empty());
  EXPECT_EQ(none.attributes.at("childrenOmitted"), AttributeValue(2.0));
}

TEST(SemanticNode, MarkerAttributesAndPaintedFrame) {
  SemanticNode node = leaf("n", Role::Kind::container);
  node.attributes.emplace("overlaySurface", "true");
  node.attributes.emplace("scrollContainer", true);
  EXPECT_FALSE(node.isOverlaySurface());
  EXPECT_TRUE(node.isScrollContainer());
  EXPECT_FALSE(leaf("m", Role::Kind::menu).isOverlaySurface());
  EXPECT_TRUE(leaf("m", Role::Kind::menu, {leaf("", Role::Kind::button)}).isOverlaySurface());
  EXPECT_TRUE(leaf("p", Role::custom("AXPopover")).isOverlaySurface());

  node.attributes.emplace("quorbel.rendering", "System");
  EXPECT_FALSE(node.isSystemRendering());
  node.attributes.insert_or_assign("quorbel.rendering", "system");
  EXPECT_TRUE(node.isSystemRendering());

  node.attributes.emplace("appkit.rawBounds.x", 1.0);
  node.attributes.emplace("appkit.rawBounds.y", 2.0);
  node.attributes.emplace("appkit.rawBounds.width", 3.0);
  EXPECT_EQ(node.paintedFrame(), node.frame);
  node.attributes.emplace("appkit.rawBounds.height", 4.0);
  EXPECT_EQ(node.paintedFrame(), (Rect{1, 2, 3, 4}));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
