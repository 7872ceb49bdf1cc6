// The flat view must describe the tree it is built from: pre-order, parents,
// depths, subtree ends and children, and per node the same answers as the
// node's own tests and attribute look-ups; a view read straight from a
// document must describe the tree the document holds, or fail as reading it does.

#include <gtest/gtest.h>

#include "kernel/lint/flat_tree.hpp"
#include "kernel/lint/node_checks.hpp"
#include "kernel/tree/semantic_node_json.hpp"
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
    EXPECT_EQ(&flat.treeNode(at), order[at]);
    EXPECT_EQ(flat.childCount(at), order[at]->children.size());
    std::vector<const SemanticNode*> children;
    flat.forEachChild(at, [&](FlatTree::Index child) {
      children.push_back(&flat.treeNode(child));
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
    const SemanticNode& node = flat.treeNode(at);
    SCOPED_TRACE(node.id);
    EXPECT_EQ(flat.node(at), NodeView(node));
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

TEST(FlatTree, ReadFromADocumentDescribesTheTreeItHolds) {
  SemanticNode tree = sample().withAssignedStructuralPaths("root");
  tree.children[0].text = "caf\u00e9";
  tree.children[0].textMetrics = TextMetrics{12, 1, 2};
  tree.children[1].zIndex = 2;
  FlatTree over(tree);
  FlatTree read(readPreOrderNodes(writeSemanticNode(tree)));
  ASSERT_EQ(read.size(), over.size());
  for (FlatTree::Index at = 0; at < read.size(); ++at) {
    SCOPED_TRACE(over.node(at).id);
    SemanticNode own = over.treeNode(at);
    own.children.clear();
    EXPECT_EQ(read.node(at).semanticNode(), own);
    EXPECT_EQ(over.node(at).semanticNode(), own);
    EXPECT_EQ(read.parent(at), over.parent(at));
    EXPECT_EQ(read.depth(at), over.depth(at));
    EXPECT_EQ(read.subtreeEnd(at), over.subtreeEnd(at));
    EXPECT_EQ(read.childCount(at), over.childCount(at));
    EXPECT_EQ(read.paintedFrame(at), over.paintedFrame(at));
    EXPECT_EQ(read.isMeasurable(at), over.isMeasurable(at));
    EXPECT_EQ(read.isOverlaySurface(at), over.isOverlaySurface(at));
    EXPECT_EQ(read.isZStack(at), over.isZStack(at));
    EXPECT_EQ(read.hasText(at), over.hasText(at));
    EXPECT_EQ(read.textMetrics(at) != nullptr, over.textMetrics(at) != nullptr);
    EXPECT_EQ(read.numberAttribute(at, AttributeKey::appkitRawBoundsX),
              over.numberAttribute(at, AttributeKey::appkitRawBoundsX));
  }
  std::optional<SemanticNode> assembled;
  EXPECT_EQ(read.wholeTree(assembled), tree);
  std::optional<SemanticNode> unused;
  EXPECT_EQ(&over.wholeTree(unused), &tree);
  EXPECT_FALSE(unused);
}

// Nodes of fixed roles without attributes are described from their records
// alone: each answer must still be the one the tree gives.
TEST(FlatTree, ReadFromADocumentAnswersEachNodeTestAsTheTreeDoes) {
  SemanticNode tree =
      box("root", Rect{0, 0, 100, 100},
          {node("spacer", Role::Kind::spacer, Rect{0, 0, 10, 10}), node("empty", Role::Kind::image, Rect{0, 0, 0, 10}),
           node("negative", Role::Kind::image, Rect{0, 0, -3, 10}), hidden(text("hidden", Rect{0, 0, 5, 5})),
           text("blank", Rect{0, 0, 5, 5}), button("button", Rect{0, 0, 5, 5}),
           node("menu", Role::Kind::menu, Rect{0, 0, 5, 5}, {text("item", Rect{0, 0, 1, 1})}),
           custom("sheet", "AXSheet", Rect{0, 0, 5, 5}), custom("stack", "ZStack", Rect{0, 0, 5, 5})});
  tree.children[0].isVisible = true;
  tree.children[4].text = "";
  tree.children[5].zIndex = 1;
  tree.children[5].text = "Go";
  tree.children[5].textMetrics = TextMetrics{10, 1, 1};
  tree = tree.withAssignedStructuralPaths("root");
  FlatTree over(tree);
  FlatTree read(readPreOrderNodes(writeSemanticNode(tree)));
  ASSERT_EQ(read.size(), over.size());
  for (FlatTree::Index at = 0; at < read.size(); ++at) {
    SCOPED_TRACE(over.node(at).id);
    EXPECT_EQ(read.roleKind(at), over.roleKind(at));
    EXPECT_EQ(read.depth(at), over.depth(at));
    EXPECT_EQ(read.paintedFrame(at), over.paintedFrame(at));
    EXPECT_EQ(read.hasArea(at), over.hasArea(at));
    EXPECT_EQ(read.hasPaintedArea(at), over.hasPaintedArea(at));
    EXPECT_EQ(read.isShown(at), over.isShown(at));
    EXPECT_EQ(read.isSpacer(at), over.isSpacer(at));
    EXPECT_EQ(read.isShownWithArea(at), over.isShownWithArea(at));
    EXPECT_EQ(read.isMeasurable(at), over.isMeasurable(at));
    EXPECT_EQ(read.isSystemRendering(at), over.isSystemRendering(at));
    EXPECT_EQ(read.isOverlaySurface(at), over.isOverlaySurface(at));
    EXPECT_EQ(read.isScrollContainer(at), over.isScrollContainer(at));
    EXPECT_EQ(read.isZStack(at), over.isZStack(at));
    EXPECT_EQ(read.hasZIndex(at), over.hasZIndex(at));
    EXPECT_EQ(read.isInteractive(at), over.isInteractive(at));
    EXPECT_EQ(read.hasAttributes(at), over.hasAttributes(at));
    EXPECT_EQ(read.hasText(at), over.hasText(at));
    EXPECT_EQ(read.textMetrics(at) != nullptr, over.textMetrics(at) != nullptr);
  }
}

// What reading the document as a tree reports, or "" when it reads.
std::string treeReadFault(const std::string& document) {
  try {
    readSemanticNode(document);
    return "";
  } catch (const foundation::JsonError& error) {
    return error.what();
  }
}

TEST(FlatTree, ReadFromADocumentFailsWhereReadingTheTreeFails) {
  const std::string frame = R"("frame":{"x":0,"y":0,"width":1,"height":1})";
  std::string deep = "{\"id\":\"\",\"role\":\"container\"," + frame;
  for (int level = 1; level <= kMaxTreeDepth; ++level) deep += ",\"children\":[{\"id\":\"\",\"role\":\"text\"," + frame;
  for (int level = 0; level <= kMaxTreeDepth; ++level) deep += "}]";
  deep.resize(deep.size() - 1);
  const std::vector<std::string> documents = {
      "[]",
      "{" + frame + R"(,"role":"text"})",
      R"({"id":"r","role":"container",)" + frame + R"(,"children":{}})",
      R"({"id":"r","role":"container",)" + frame + R"(,"children":[{"id":"a","role":"text",)" + frame +
          R"(},{"id":"b","role":"",)" + frame + "}]}",
      R"({"id":"r","role":"container",)" + frame + R"(,"children":[{"id":"a","role":"text","frame":{"x":"0"}}]})",
      R"({"id":"r","role":"container",)" + frame + R"(,"children":[{"id":7,"role":"text"}],"text":false})",
      R"({"id":"r","role":"container",)" + frame + R"(,"attributes":{"k":null}})",
      deep,
  };
  for (const std::string& document : documents) {
    SCOPED_TRACE(document.substr(0, 120));
    std::string expected = treeReadFault(document);
    ASSERT_FALSE(expected.empty());
    try {
      readPreOrderNodes(document);
      ADD_FAILURE() << "read";
    } catch (const foundation::JsonError& error) {
      EXPECT_EQ(std::string(error.what()), expected);
    }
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
