// The flat view must describe the tree it is built from: pre-order, parents,
// depths, subtree ends and children, and per node the same answers as the
// node's own tests and attribute look-ups.

#include <gtest/gtest.h>

#include "kernel/lint/flat_tree.hpp"
#include "kernel/lint/node_checks.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace quorbelui::testing;

SemanticNode sample() {
  return box(
      "root", Rect{0, 0, 100, 100},
      {box("a", Rect{0, 0, 50, 50},
           {withAttribute(withAttribute(button("a1", Rect{0, 0, 10, 10}), "appkit.rawBounds.x", 1), "x", 2),
            withAttribute(
                withAttribute(withAttribute(withAttribute(button("a2", Rect{0, 0, 0, 0}), "appkit.rawBounds.x", 2),
                                            "appkit.rawBounds.y", 3),
                              "appkit.rawBounds.width", 4),
                "appkit.rawBounds.height", 5)}),
       hidden(text("b", Rect{0, 60, 50, 20})),
       custom("c", "AXSheet", Rect{0, 0, 100, 100},
              {withAttribute(custom("z", "ZStack", Rect{1, 1, 5, 5}), "scrollContainer", true),
               withAttribute(node("m", Role::Kind::menu, Rect{}, {text("m1", Rect{0, 0, 1, 1})}), "quorbel.rendering",
                             "system")})});
}

TEST(FlatTree, HoldsTheNodesInPreOrderWithTheirPlaces) {
  SemanticNode tree = sample();
  FlatTree flat(tree);
  std::vector<const SemanticNode*> order = tree.flattened();
  ASSERT_EQ(flat.size(), order.size());
  for (FlatTree::Index at = 0; at < flat.size(); ++at) {
    SCOPED_TRACE(order[at]->id);
    EXPECT_EQ(&flat.node(at), order[at]);
    EXPECT_EQ(flat.childCount(at), order[at]->children.size());
    std::vector<const SemanticNode*> children;
    flat.forEachChild(at, [&](FlatTree::Index child) {
      children.push_back(&flat.node(child));
      EXPECT_EQ(flat.parent(child), at);
      EXPECT_EQ(flat.depth(child), flat.depth(at) + 1);
    });
    ASSERT_EQ(children.size(), order[at]->children.size());
    for (std::size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i], &order[at]->children[i]);
    EXPECT_EQ(flat.subtreeEnd(at) - at, order[at]->flattened().size());
  }
  EXPECT_EQ(flat.parent(0), FlatTree::none);
  EXPECT_EQ(flat.depth(0), 0u);
}

TEST(FlatTree, AnswersEachNodeTestAsTheNodeDoes) {
  SemanticNode tree = sample();
  FlatTree flat(tree);
  for (FlatTree::Index at = 0; at < flat.size(); ++at) {
    const SemanticNode& node = flat.node(at);
    SCOPED_TRACE(node.id);
    EXPECT_EQ(flat.frame(at), node.frame);
    EXPECT_EQ(flat.paintedFrame(at), node.paintedFrame());
    EXPECT_EQ(flat.hasPaintedArea(at), !node.paintedFrame().isEmpty());
    EXPECT_EQ(flat.hasArea(at), !node.frame.isEmpty());
    EXPECT_EQ(flat.isShown(at), isShown(node));
    EXPECT_EQ(flat.isShownWithArea(at), isShownWithArea(node));
    EXPECT_EQ(flat.isMeasurable(at), isMeasurable(node));
    EXPECT_EQ(flat.isSystemRendering(at), node.isSystemRendering());
    EXPECT_EQ(flat.isOverlaySurface(at), node.isOverlaySurface());
    EXPECT_EQ(flat.isScrollContainer(at), node.isScrollContainer());
    EXPECT_EQ(flat.isZStack(at), isZStack(node.role));
    EXPECT_EQ(flat.isInteractive(at), node.role.isInteractive());
    EXPECT_EQ(flat.hasAttributes(at), !node.attributes.empty());
    EXPECT_EQ(flat.attribute(at, AttributeKey::appkitRawBoundsX), node.attribute("appkit.rawBounds.x"));
    EXPECT_EQ(flat.attribute(at, AttributeKey::scrollContainer), node.attribute("scrollContainer"));
  }
}

TEST(FlatTree, InternsOnlyTheKeysRulesRead) {
  EXPECT_EQ(FlatTree::internedKey("focus.tabIndex"), AttributeKey::focusTabIndex);
  EXPECT_EQ(FlatTree::internedKey("motion.settled"), AttributeKey::motionSettled);
  EXPECT_EQ(FlatTree::internedKey("focus.tabindex"), std::nullopt);
  EXPECT_EQ(FlatTree::internedKey(""), std::nullopt);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
