#include "web/snapshot/embedded_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "web/snapshot/css_geometry.hpp"
#include "web/tests/snapshot/snapshot_fixture.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureOf;

SemanticNode nodeAt(Rect frame, std::vector<SemanticNode> children = {}) {
  SemanticNode node;
  node.frame = frame;
  node.children = std::move(children);
  return node;
}

SemanticNode owner(Attributes attributes, Rect frame = Rect{100, 50, 300, 200}) {
  SemanticNode node = nodeAt(frame);
  node.attributes = std::move(attributes);
  return node;
}

TEST(EmbeddedGeometry, InputGeometryStampsEveryNodeWithItsFrame) {
  SemanticNode tree = nodeAt(Rect{1, 2, 3, 4}, {nodeAt(Rect{5, 6, 7, 8})});
  tree.attributes.insert_or_assign("web.inputX", AttributeValue(99.0));
  SemanticNode stamped = recordInputGeometry(std::move(tree), 10, 20);
  EXPECT_EQ(rectAttribute("web.input", stamped.attributes), (Rect{1, 2, 3, 4}));
  EXPECT_EQ(rectAttribute("web.input", stamped.children[0].attributes), (Rect{5, 6, 7, 8}));
  EXPECT_EQ(stamped.children[0].attribute("web.inputScrollY")->numberValue(), 20);
  EXPECT_EQ(stamped.attribute("web.inputScrollX")->numberValue(), 10);
}

TEST(EmbeddedGeometry, PlacingMovesFramesRectanglesFragmentsAndNestedOwners) {
  SemanticNode child = nodeAt(Rect{10, 10, 20, 5});
  setRectAttribute("web.textFragment0", Rect{10, 10, 4, 5}, child.attributes);
  setRectAttribute("web.textFragment2", Rect{20, 10, 4, 5}, child.attributes);
  child.attributes.insert_or_assign("web.textFragmentCount", AttributeValue(3.0));
  child.attributes.insert_or_assign("web.inlineFragmentCount", AttributeValue(2.5));
  setRectAttribute("web.inlineFragment0", Rect{1, 1, 1, 1}, child.attributes);
  child.attributes.insert_or_assign("web.contentX", AttributeValue(10.0));
  child.attributes.insert_or_assign("web.scaleX", AttributeValue(0.5));
  child.textMetrics = TextMetrics{20, 2, 2};
  child.isVisible = false;
  SemanticNode root = nodeAt(Rect{0, 0, 150, 100}, {child});
  setRectAttribute("web.documentViewport", Rect{0, 0, 1, 1}, root.attributes);
  setRectAttribute("web.scrollBounds", Rect{0, 0, 150, 300}, root.attributes);
  setRectAttribute("web.input", Rect{0, 0, 150, 100}, root.attributes);

  SemanticNode host = owner({{"web.contentX", 100.0},
                             {"web.contentY", 60.0},
                             {"web.scaleX", 2.0},
                             {"web.contentWidth", 150.0},
                             {"web.contentHeight", 100.0}});
  SemanticNode placed = placeEmbeddedRoot(root, host);
  EXPECT_EQ(placed.frame, (Rect{100, 60, 300, 100}));
  EXPECT_EQ(placed.isVisible, true);
  EXPECT_EQ(rectAttribute("web.documentViewport", placed.attributes), (Rect{100, 60, 300, 100}));
  EXPECT_EQ(rectAttribute("web.scrollBounds", placed.attributes), (Rect{100, 60, 300, 300}));
  EXPECT_EQ(rectAttribute("web.input", placed.attributes), (Rect{0, 0, 150, 100}));
  const SemanticNode& moved = placed.children[0];
  EXPECT_EQ(moved.frame, (Rect{120, 70, 40, 5}));
  EXPECT_EQ(moved.isVisible, false);
  EXPECT_EQ(rectAttribute("web.textFragment0", moved.attributes), (Rect{120, 70, 8, 5}));
  EXPECT_EQ(rectAttribute("web.textFragment2", moved.attributes), (Rect{140, 70, 8, 5}));
  EXPECT_EQ(rectAttribute("web.inlineFragment0", moved.attributes), (Rect{1, 1, 1, 1}));
  EXPECT_EQ(moved.attribute("web.contentX")->numberValue(), 120);
  EXPECT_EQ(moved.attribute("web.scaleX")->numberValue(), 1);
  EXPECT_EQ(moved.textMetrics, (TextMetrics{40, 2, 2}));
}

TEST(EmbeddedGeometry, FragmentCountsOutsideTheirRangeMoveNothing) {
  for (AttributeValue count : {AttributeValue(100001.0), AttributeValue(-1.0), AttributeValue("1")}) {
    SemanticNode node = nodeAt(Rect{0, 0, 1, 1});
    setRectAttribute("web.textFragment0", Rect{1, 1, 1, 1}, node.attributes);
    node.attributes.insert_or_assign("web.textFragmentCount", count);
    SemanticNode moved = transformEmbeddedSubtree(std::move(node), true, 10, 10, 1, 1);
    EXPECT_EQ(rectAttribute("web.textFragment0", moved.attributes), (Rect{1, 1, 1, 1}));
    EXPECT_EQ(moved.frame, (Rect{10, 10, 1, 1}));
  }
}

TEST(EmbeddedGeometry, OwnerDefaultsAndVisibility) {
  SemanticNode root = nodeAt(Rect{1, 2, 3, 4});
  SemanticNode hiddenOwner = owner({});
  hiddenOwner.isVisible = false;
  SemanticNode placed = placeEmbeddedRoot(root, hiddenOwner);
  EXPECT_EQ(placed.frame, (Rect{101, 52, 3, 4}));
  EXPECT_EQ(placed.isVisible, false);
  // Without a document viewport, the owner's content size is not checked.
  EXPECT_NO_THROW(placeEmbeddedRoot(root, owner({{"web.contentWidth", -1.0}})));
}

TEST(EmbeddedGeometry, InvalidGeometryFailsTheWholeMove) {
  const std::string invalid = "invalid CDP response: invalid web scroll geometry";
  SemanticNode viewportRoot = nodeAt(Rect{0, 0, 1, 1});
  setRectAttribute("web.documentViewport", Rect{0, 0, 1, 1}, viewportRoot.attributes);
  EXPECT_EQ(failureOf([&] { placeEmbeddedRoot(viewportRoot, owner({{"web.contentWidth", -1.0}})); }), invalid);
  SemanticNode wide = nodeAt(Rect{0, 0, 0, 0}, {nodeAt(Rect{0, 0, 10, 1})});
  EXPECT_EQ(failureOf([&] { transformEmbeddedSubtree(wide, true, 0, 0, -1, 1); }), invalid);
  SemanticNode zero = transformEmbeddedSubtree(nodeAt(Rect{0, 0, 0, 1}), true, 0, 0, -1, 1);
  EXPECT_TRUE(std::signbit(zero.frame.width));
  SemanticNode badFragment = nodeAt(Rect{0, 0, 1, 1});
  setRectAttribute("web.scrollViewport", Rect{1e308, 0, 1, 1}, badFragment.attributes);
  EXPECT_EQ(failureOf([&] { transformEmbeddedSubtree(badFragment, true, 0, 0, 2, 1); }), invalid);
}

SemanticNode element(double backendID, const char* frame, std::vector<SemanticNode> children = {}) {
  SemanticNode node = nodeAt(Rect{10, 10, 100, 100}, std::move(children));
  node.attributes.insert_or_assign("web.backendID", AttributeValue(backendID));
  node.attributes.insert_or_assign("web.frame", AttributeValue(frame));
  return node;
}

TEST(EmbeddedGeometry, GraftAttachesUnderEveryOuterOwner) {
  SemanticNode tree = nodeAt(Rect{}, {element(7, "main", {element(7, "main")}), element(7, "F1"), element(7, "main")});
  std::vector<SemanticNode> roots = {nodeAt(Rect{1, 1, 5, 5})};
  GraftResult result = graftEmbeddedDocument(roots, "main", tree, 7);
  EXPECT_TRUE(result.found);
  ASSERT_EQ(result.tree.children[0].children.size(), 2u);
  EXPECT_TRUE(result.tree.children[0].children[0].children.empty());
  EXPECT_EQ(result.tree.children[0].children[1].frame, (Rect{11, 11, 5, 5}));
  EXPECT_TRUE(result.tree.children[1].children.empty());
  EXPECT_EQ(result.tree.children[2].children.size(), 1u);

  GraftResult none = graftEmbeddedDocument({}, "main", tree, 7);
  EXPECT_TRUE(none.found);
  EXPECT_EQ(none.tree, tree);
  SemanticNode textID = element(7, "main");
  textID.attributes.insert_or_assign("web.backendID", AttributeValue("7"));
  GraftResult missing = graftEmbeddedDocument(roots, "main", textID, 7);
  EXPECT_FALSE(missing.found);
  EXPECT_EQ(missing.tree, textID);
}

TEST(EmbeddedGeometry, HitTestPointTruncatesTowardZero) {
  Attributes attributes{{"web.inputScrollX", 0.0}, {"web.inputScrollY", 100.0}};
  CDPValue::Object parameters = documentHitTestParameters(attributes, 10.9, 5.5);
  EXPECT_EQ(parameters, (CDPValue::Object{{"x", CDPValue(10)}, {"y", CDPValue(105)}}));
  EXPECT_EQ(documentHitTestParameters(attributes, -0.5, 0).at("x"), CDPValue(0));
  const std::string invalid = "invalid CDP response: invalid document hit-test coordinates";
  EXPECT_EQ(failureOf([&] { documentHitTestParameters({{"web.inputScrollX", 0.0}}, 1, 1); }), invalid);
  EXPECT_EQ(failureOf([&] { documentHitTestParameters(attributes, 1e19, 1); }), invalid);
  EXPECT_EQ(failureOf([&] { documentHitTestParameters(attributes, std::nan(""), 1); }), invalid);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
