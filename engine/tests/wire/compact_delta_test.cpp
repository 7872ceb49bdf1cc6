#include <cmath>

#include <gtest/gtest.h>

#include "engine/tests/wire/compact_fixtures.hpp"
#include "engine/wire/compact_delta.hpp"
#include "engine/wire/compact_delta_json.hpp"
#include "kernel/delta/tree_delta_json.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::jsonText;
using quorbelui::testing::node;
using quorbelui::testing::withStructuralPath;
using quorbelui::testing::withText;
using testing::readText;

TEST(CompactDelta, EmptyDeltaWritesTwelveEmptyListsAndReadsFromEmptyObject) {
  CompactDelta form{TreeDelta{}};
  EXPECT_EQ(jsonText(form),
            R"({"added":[],"changed":[],"moved":[],"nodeFrames":[],"nodeIDs":[],"nodeMetrics":[],"nodeParents":[],)"
            R"("nodePaths":[],"nodeRoles":[],"nodeTexts":[],"removed":[],"strings":[]})");
  CompactDelta read = readText("{}", compactDeltaFromJson);
  EXPECT_EQ(read, form);
  EXPECT_EQ(read.expand(), TreeDelta{});
}

TEST(CompactDelta, OneAdditionAndOneChangeShareOneStringTable) {
  SemanticNode added;
  added.id = "ok";
  added.role = Role::Kind::button;
  added.text = "OK";
  added.frame = {1, 2, 30, 40};
  added.structuralPath = "P";
  TreeDelta delta;
  delta.added.push_back(NodeAddition{NodePath::root(), 2, added});
  delta.changed.push_back(NodeChange{NodePath::root(), {AttributeChange{"text", "Save", "Send"}}});

  CompactDelta form(delta);
  EXPECT_EQ(form.strings, (std::vector<std::string>{"$root", "ok", "button", "OK", "P", "text"}));
  EXPECT_EQ(form.added, (std::vector<CompactAddition>{{{0}, 2, 0}}));
  EXPECT_EQ(form.nodeIDs, (std::vector<std::int64_t>{1}));
  EXPECT_EQ(form.nodeRoles, (std::vector<std::int64_t>{2}));
  EXPECT_EQ(form.nodeTexts, (std::vector<std::int64_t>{3}));
  EXPECT_EQ(form.nodeFrames, (std::vector<double>{1, 2, 30, 40}));
  EXPECT_EQ(form.nodeParents, (std::vector<std::int64_t>{-1}));
  EXPECT_EQ(form.nodePaths, (std::vector<std::int64_t>{4}));
  EXPECT_EQ(form.nodeMetrics, (std::vector<double>{-1, -1, -1}));
  EXPECT_TRUE(form.removed.empty());
  EXPECT_TRUE(form.moved.empty());
  EXPECT_EQ(form.changed, (std::vector<CompactChange>{{{0}, {{5, AttributeValue("Save"), AttributeValue("Send")}}}}));
  EXPECT_EQ(form.expand(), delta);
}

TEST(CompactDelta, BareNodesRepeatedPathsAndAbsentValues) {
  TreeDelta delta;
  delta.added.push_back(NodeAddition{NodePath::root(), 0, SemanticNode{}});
  delta.removed.push_back(NodePath::root());
  delta.moved.push_back(NodeMove{NodePath::root(), {1, 2, 3, 4}, {5, 6, 7, 8}});
  delta.changed.push_back(
      NodeChange{NodePath::root(),
                 {AttributeChange{"isVisible", std::nullopt, true}, AttributeChange{"container", 1.5, std::nullopt}}});
  CompactDelta form(delta);
  EXPECT_EQ(form.strings, (std::vector<std::string>{"$root", "container", "", "isVisible"}));
  EXPECT_EQ(form.nodeIDs, (std::vector<std::int64_t>{-1}));
  EXPECT_EQ(form.nodeTexts, (std::vector<std::int64_t>{-1}));
  EXPECT_EQ(form.nodePaths, (std::vector<std::int64_t>{2}));
  EXPECT_EQ(form.removed, (std::vector<CompactPath>{{0}}));
  EXPECT_EQ(form.changed[0].changes[1].key, 1);
  testing::InspectedJson json(jsonText(form));
  EXPECT_EQ(json.text("/changed/0/changes/0"), R"({"after":true,"key":3})");
  EXPECT_EQ(json.text("/changed/0/changes/1"), R"({"before":1.5,"key":1})");
  EXPECT_EQ(json.text("/moved/0"), R"({"from":[1,2,3,4],"path":[0],"to":[5,6,7,8]})");
  EXPECT_EQ(form.expand(), delta);

  auto expanded = readText(R"({"changed":[{"path":[],"changes":[{"key":0,"before":null,"after":null}]}],)"
                           R"("strings":["k"]})",
                           compactDeltaFromJson)
                      .expand();
  ASSERT_TRUE(expanded);
  EXPECT_EQ(expanded->changed.at(0), (NodeChange{NodePath{}, {AttributeChange{"k", std::nullopt, std::nullopt}}}));
}

TEST(CompactDelta, RandomDeltasRoundTripThroughTheFormAndItsJson) {
  testing::RandomTrees random(21);
  for (int i = 0; i < 200; ++i) {
    TreeDelta delta = random.delta();
    CompactDelta form(delta);
    ASSERT_EQ(form.expand(), testing::carried(delta)) << jsonText(delta);
    ASSERT_EQ(readText(foundation::jsonDocument(form), compactDeltaFromJson), form);
  }
}

TEST(CompactDelta, MetricsExpandToCountsWithoutFraction) {
  auto withMetrics = [](std::vector<double> metrics) {
    CompactDelta form;
    form.added = {{{}, 0, 0}};
    form.nodeIDs = {-1};
    form.nodeRoles = {0};
    form.nodeTexts = {-1};
    form.nodeFrames = {0, 0, 0, 0};
    form.nodeParents = {-1};
    form.nodePaths = {0};
    form.nodeMetrics = std::move(metrics);
    form.strings = {"text"};
    return form.expand();
  };
  EXPECT_EQ(withMetrics({-1, -1, -1})->added[0].node.textMetrics, std::nullopt);
  EXPECT_EQ(withMetrics({120.5, 2, 1})->added[0].node.textMetrics, (TextMetrics{120.5, 2, 1}));
  EXPECT_EQ(withMetrics({120.5, 2.9, 1})->added[0].node.textMetrics, (TextMetrics{120.5, 2, 1}));
  for (std::vector<double> bad : std::vector<std::vector<double>>{{-0.5, 1, 1},
                                                                  {1, -1, 1},
                                                                  {std::nan(""), 1, 1},
                                                                  {1, INFINITY, 1},
                                                                  {1, 1, 9223372036854775808.0},
                                                                  {-1, -1, 0}})
    EXPECT_EQ(withMetrics(bad), std::nullopt) << bad[0] << " " << bad[1] << " " << bad[2];
}

TEST(CompactDelta, MalformedForms) {
  const std::string node = R"("nodeIDs":[-1],"nodeRoles":[0],"nodeTexts":[-1],"nodeFrames":[0,0,1,1],)"
                           R"("nodePaths":[0],"nodeMetrics":[-1,-1,-1],"strings":["text"])";
  const std::string two = R"("nodeIDs":[-1,-1],"nodeRoles":[0,0],"nodeTexts":[-1,-1],"nodeFrames":[0,0,1,1,0,0,1,1],)"
                          R"("nodePaths":[0,0],"nodeMetrics":[-1,-1,-1,-1,-1,-1],"strings":["text"])";
  const std::string three = R"("nodeIDs":[-1,-1,-1],"nodeRoles":[0,0,0],"nodeTexts":[-1,-1,-1],)"
                            R"("nodeFrames":[0,0,1,1,0,0,1,1,0,0,1,1],"nodePaths":[0,0,0],)"
                            R"("nodeMetrics":[-1,-1,-1,-1,-1,-1,-1,-1,-1],"strings":["text"])";
  const std::vector<testing::MalformedForm> cases{
      {R"({"added":[{"path":[],"index":0}]})", "missing required key 'node' at 'added[0]'"},
      {R"({"moved":[{"path":[0],"from":[0,0,0,0]}]})", "missing required key 'to' at 'moved[0]'"},
      {R"({"changed":[{"path":[0],"changes":[{"before":"x"}]}]})",
       "missing required key 'key' at 'changed[0].changes[0]'"},
      {R"({"removed":[["0"]]})", "expected an integer, found string at 'removed[0][0]'"},
      {R"({"strings":"x"})", "expected an array, found string at 'strings'"},
      {R"({"added":[{"path":[],"index":0,"node":0},{"path":[],"index":1,"node":0}],"nodeParents":[-1],)" + node + "}",
       ""},
      {R"({"added":[],"nodeParents":[-1],)" + node + "}", ""},  // node no addition reaches
      {R"({"added":[{"path":[],"index":0,"node":0}],"nodeParents":[-1,1],)" + two + "}", ""},      // its own parent
      {R"({"added":[{"path":[],"index":0,"node":0}],"nodeParents":[-1,2],)" + two + "}", ""},      // parent N
      {R"({"added":[{"path":[],"index":0,"node":0}],"nodeParents":[-1,-2],)" + two + "}", ""},     // parent below -1
      {R"({"added":[{"path":[],"index":0,"node":1}],"nodeParents":[-1,0],)" + two + "}", ""},      // node has a parent
      {R"({"added":[{"path":[],"index":0,"node":0}],"nodeParents":[-1,2,1],)" + three + "}", ""},  // circle
      {R"({"added":[{"path":[1],"index":0,"node":0}],"nodeParents":[-1],)" + node + "}", ""},      // segment index S
      {R"({"added":[{"path":[],"index":0,"node":1}],"nodeParents":[-1],)" + node + "}", ""},       // node N
      {R"({"added":[{"path":[],"index":0,"node":0}],"nodeParents":[-1],"nodeTexts":[-5],)" +
           node.substr(node.find("\"nodeFrames")) + R"(,"nodeIDs":[-1],"nodeRoles":[0]})",
       ""},  // text index -5
      {R"({"added":[{"path":[],"index":0,"node":0}],"nodeParents":[-1],"nodeIDs":[1],)" +
           node.substr(node.find("\"nodeRoles")) + "}",
       ""},                                                              // id index S
      {R"({"moved":[{"path":[],"from":[0,0,0],"to":[0,0,0,0]}]})", ""},  // three numbers
      {R"({"changed":[{"path":[],"changes":[{"key":0}]}]})", ""},        // key index S
      {R"({"removed":[[-1]],"strings":["a"]})", ""},                     // segment index -1
      {R"({"added":[{"path":[],"index":0,"node":0}],"nodeParents":[-1],)" +
           node.substr(0, node.find(",\"nodeMetrics")) + R"(,"strings":["text"]})",
       ""},  // no metrics
  };
  testing::expectMalformed(cases, compactDeltaFromJson);
  // The same node with one addition expands, and an empty path is a path of no segments.
  auto fine =
      readText(R"({"added":[{"path":[],"index":3,"node":0}],"nodeParents":[-1],)" + node + "}", compactDeltaFromJson)
          .expand();
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->added.at(0).path, NodePath{});
  EXPECT_EQ(fine->added.at(0).index, 3);
}

TEST(CompactDelta, DeepAddedChainsFailCleanlyBeyondTheTreeDepthBound) {
  auto chain = [](std::size_t depth) {
    CompactDelta form;
    form.added = {{{0}, 0, 0}};
    for (std::size_t i = 0; i < depth; ++i) form.nodeParents.push_back(static_cast<std::int64_t>(i) - 1);
    form.nodeIDs.assign(depth, -1);
    form.nodeRoles.assign(depth, 0);
    form.nodeTexts.assign(depth, -1);
    form.nodePaths.assign(depth, 0);
    form.nodeFrames.assign(4 * depth, 0);
    form.nodeMetrics.assign(3 * depth, -1);
    form.strings = {"container"};
    return form;
  };
  EXPECT_EQ(chain(200000).expand(), std::nullopt);
  EXPECT_EQ(chain(kMaxTreeDepth + 1).expand(), std::nullopt);
  auto deepest = chain(kMaxTreeDepth).expand();
  ASSERT_TRUE(deepest);
  EXPECT_EQ(readText(foundation::jsonDocument(*deepest), treeDeltaFromJson), *deepest);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
