#include <gtest/gtest.h>

#include "engine/tests/wire/compact_fixtures.hpp"
#include "engine/wire/compact_tree.hpp"
#include "engine/wire/compact_tree_json.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::jsonText;
using quorbelui::testing::node;
using quorbelui::testing::withText;
using testing::readText;

SemanticNode sample() {
  SemanticNode root = node("root", Role::Kind::container, {0, 0, 100, 50});
  root.structuralPath = "/container[0]";
  SemanticNode title = withText(node("title", Role::Kind::text, {10, 10, 80, 20}), "Save");
  title.structuralPath = "/container[0]/text[0]";
  root.children.push_back(title);
  return root;
}

TEST(CompactTree, BuildsParallelListsWithInternedStrings) {
  CompactTree form(sample());
  EXPECT_EQ(form.ids, (std::vector<std::string>{"root", "title"}));
  EXPECT_EQ(form.roleIDs, (std::vector<std::int64_t>{0, 1}));
  EXPECT_EQ(form.textIDs, (std::vector<std::int64_t>{-1, 2}));
  EXPECT_EQ(form.frames, (std::vector<double>{0, 0, 100, 50, 10, 10, 80, 20}));
  EXPECT_EQ(form.parents, (std::vector<std::int64_t>{-1, 0}));
  EXPECT_EQ(form.strings, (std::vector<std::string>{"container", "text", "Save"}));
  EXPECT_EQ(form.textMetrics, (std::vector<std::optional<TextMetrics>>{std::nullopt, std::nullopt}));
  EXPECT_EQ(form.structuralPaths, (std::vector<std::string>{"/container[0]", "/container[0]/text[0]"}));
  EXPECT_FALSE(form.truncated);
  EXPECT_EQ(form.nodeCount(), 2u);
  EXPECT_EQ(jsonText(form),
            R"({"frames":[0,0,100,50,10,10,80,20],"ids":["root","title"],"parents":[-1,0],"roleIDs":[0,1],)"
            R"("strings":["container","text","Save"],"structuralPaths":["/container[0]","/container[0]/text[0]"],)"
            R"("textIDs":[-1,2],"textMetrics":[null,null],"truncated":false})");
}

TEST(CompactTree, EqualStringsShareOneEntryAndEmptyTextIsAText) {
  SemanticNode root = withText(node("", Role::Kind::button, {}), "button");
  root.children.push_back(withText(node("", Role::Kind::text, {}), ""));
  root.children.push_back(withText(node("", Role::custom("badge"), {}), ""));
  CompactTree form(root);
  EXPECT_EQ(form.strings, (std::vector<std::string>{"button", "text", "", "badge"}));
  EXPECT_EQ(form.textIDs, (std::vector<std::int64_t>{0, 2, 2}));
  EXPECT_EQ(form.ids, (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(form.expand()->children[0].text, "");
}

TEST(CompactTree, NodeLimitKeepsAPrefixOfThePreorder) {
  SemanticNode root = sample();
  root.children.push_back(node("last", Role::Kind::button, {1, 2, 3, 4}));
  EXPECT_FALSE(CompactTree(root, 3).truncated);
  CompactTree cut(root, 2);
  EXPECT_TRUE(cut.truncated);
  EXPECT_EQ(cut.ids, (std::vector<std::string>{"root", "title"}));
  EXPECT_EQ(*cut.expand(), testing::carried(sample()));
  for (std::int64_t limit : {0, -3}) {
    CompactTree none(root, limit);
    EXPECT_TRUE(none.truncated);
    EXPECT_EQ(none.nodeCount(), 0u);
    EXPECT_EQ(none.expand(), std::nullopt);
  }
}

TEST(CompactTree, RandomTreesRoundTripThroughTheFormAndItsJson) {
  testing::RandomTrees random(8);
  for (int i = 0; i < 200; ++i) {
    SemanticNode tree = random.tree();
    CompactTree form(tree);
    ASSERT_EQ(form.expand(), testing::carried(tree)) << writeSemanticNode(tree);
    CompactTree read = readText(foundation::jsonDocument(form), compactTreeFromJson);
    ASSERT_EQ(read, form);
  }
}

TEST(CompactTree, RootNeedNotComeFirstAndUnreachableCirclesAreDropped) {
  // Position 0 and 1 point at each other; 2 hangs under the root at 3.
  CompactTree form = CompactTree::fromLists({"a", "b", "c", "root"}, {0, 0, 0, 0}, {-1, -5, -1, -1},
                                            std::vector<double>(16, 1), {1, 0, 3, -1}, {"container"}, false);
  auto tree = form.expand();
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->id, "root");
  ASSERT_EQ(tree->children.size(), 1u);
  EXPECT_EQ(tree->children[0].id, "c");
  EXPECT_EQ(form.structuralPaths, (std::vector<std::string>(4)));

  CompactTree early = CompactTree::fromLists({"child", "root"}, {0, 0}, {-1, -1}, std::vector<double>(8, 0), {1, -1},
                                             {"container"}, false);
  ASSERT_TRUE(early.expand());
  EXPECT_EQ(early.expand()->children.at(0).id, "child");
}

TEST(CompactTree, MalformedForms) {
  const std::string lists = R"("frames":[0,0,1,1,0,0,1,1],"textMetrics":[null,null],"structuralPaths":["",""],)"
                            R"("truncated":false,"strings":["container","Save"],"ids":["a","b"])";
  const std::vector<testing::MalformedForm> cases{
      {R"({"roleIDs":[0,0],"textIDs":[-1,1],"frames":[],"parents":[-1,0],"strings":[],"ids":[],"textMetrics":[],"truncated":false})",
       "missing required key 'structuralPaths'"},
      {R"({"roleIDs":[0,0],"textIDs":[-1,1],"frames":[],"parents":[-1,0],"strings":[],"ids":[],"structuralPaths":[],"truncated":false})",
       "missing required key 'textMetrics'"},
      {"{" + lists + R"(,"roleIDs":["0",0],"textIDs":[-1,1],"parents":[-1,0]})",
       "expected an integer, found string at 'roleIDs[0]'"},
      {"{" + lists + R"(,"roleIDs":[0,0],"textIDs":[-1,1],"parents":[-1,0.5]})",
       "expected an integer, found 0.5 at 'parents[1]'"},
      {"{" + lists + R"(,"roleIDs":[0,0],"textIDs":[-1,1],"parents":[-1,-1]})", ""},  // two roots
      {"{" + lists + R"(,"roleIDs":[0,0],"textIDs":[-1,1],"parents":[-1,2]})", ""},   // parent N
      {"{" + lists + R"(,"roleIDs":[0,0],"textIDs":[-1,1],"parents":[-1,-2]})", ""},  // parent below -1
      {"{" + lists + R"(,"roleIDs":[0,0],"textIDs":[-1,1],"parents":[-1,1]})", ""},   // its own parent
      {"{" + lists + R"(,"roleIDs":[0,0],"textIDs":[-1,1],"parents":[0,1]})", ""},    // no root
      {"{" + lists + R"(,"roleIDs":[0,-1],"textIDs":[-1,1],"parents":[-1,0]})", ""},  // role -1
      {"{" + lists + R"(,"roleIDs":[0,2],"textIDs":[-1,1],"parents":[-1,0]})", ""},   // role S
      {"{" + lists + R"(,"roleIDs":[0,0],"textIDs":[-1,2],"parents":[-1,0]})", ""},   // text S
      {"{" + lists + R"(,"roleIDs":[0],"textIDs":[-1,1],"parents":[-1,0]})", ""},     // short list
      {R"({"roleIDs":[0],"textIDs":[-1],"frames":[0,0,1],"parents":[-1],"strings":["x"],"ids":["a"],)"
       R"("textMetrics":[null],"structuralPaths":[""],"truncated":false})",
       ""},  // three frame numbers
  };
  testing::expectMalformed(cases, compactTreeFromJson);
  // A negative text index other than -1 means no text.
  std::string fine = "{" + lists + R"(,"roleIDs":[0,0],"textIDs":[-5,1],"parents":[-1,0]})";
  auto tree = readText(fine, compactTreeFromJson).expand();
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->text, std::nullopt);
  EXPECT_EQ(tree->children.at(0).text, "Save");
}

CompactTree chain(std::size_t depth) {
  std::vector<std::int64_t> parents(depth);
  for (std::size_t i = 0; i < depth; ++i) parents[i] = static_cast<std::int64_t>(i) - 1;
  return CompactTree::fromLists(std::vector<std::string>(depth), std::vector<std::int64_t>(depth, 0),
                                std::vector<std::int64_t>(depth, -1), std::vector<double>(4 * depth, 0),
                                std::move(parents), {"container"}, false);
}

TEST(CompactTree, DeepChainsFailCleanlyBeyondTheTreeDepthBound) {
  EXPECT_EQ(chain(200000).expand(), std::nullopt);
  EXPECT_EQ(chain(kMaxTreeDepth + 1).expand(), std::nullopt);
  auto deepest = chain(kMaxTreeDepth).expand();
  ASSERT_TRUE(deepest);
  // The expanded tree is one the tree reader accepts again.
  EXPECT_EQ(readSemanticNode(writeSemanticNode(*deepest)), *deepest);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
