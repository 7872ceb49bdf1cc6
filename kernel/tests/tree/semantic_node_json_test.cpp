#include "kernel/tree/semantic_node_json.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::JsonError;

TEST(SemanticNodeJson, WritesOnlyWhatIsPresent) {
  SemanticNode node;
  node.id = "n";
  node.role = Role::Kind::button;
  node.frame = {0, 0, 10, 10};
  EXPECT_EQ(writeSemanticNode(node), R"({"frame":{"height":10,"width":10,"x":0,"y":0},"id":"n","role":"button"})"
                                     "\n");

  node.text = "";
  EXPECT_EQ(readSemanticNode(writeSemanticNode(node)).text, std::optional<std::string>(""));

  SemanticNode read = readSemanticNode(R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},
      "attributes":null,"structuralPath":null,"unknown":[1,2]})");
  EXPECT_TRUE(read.attributes.empty());
  EXPECT_EQ(read.structuralPath, "");
  EXPECT_TRUE(read.children.empty());
  EXPECT_FALSE(read.text);

  EXPECT_THROW(readSemanticNode(R"({"role":"text","frame":{"x":1,"y":2,"width":3,"height":4}})"), JsonError);
  EXPECT_THROW(readSemanticNode(R"({"id":"a","role":"text","frame":{"x":"1","y":2,"width":3,"height":4}})"), JsonError);
  EXPECT_THROW(readSemanticNode(R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},
      "textMetrics":{"intrinsicWidth":1,"renderedLineCount":2.5,"idealLineCount":1}})"),
               JsonError);
}

TEST(SemanticNodeJson, RefusesNonFiniteNumbers) {
  SemanticNode node;
  node.id = "n";
  node.frame = {std::nan(""), 0, 1, 1};
  EXPECT_THROW(writeSemanticNode(node), JsonError);
  node.frame = {0, 0, 1, 1};
  node.attributes.emplace("x", AttributeValue(std::numeric_limits<double>::infinity()));
  EXPECT_THROW(writeSemanticNode(node), JsonError);
}

std::string chain(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i)
    text += R"({"id":"","role":"container","frame":{"x":0,"y":0,"width":1,"height":1},"children":[)";
  text += R"({"id":"leaf","role":"text","frame":{"x":0,"y":0,"width":1,"height":1}})";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

TEST(SemanticNodeJson, BoundsTheDepthOfOutsideTrees) {
  EXPECT_NO_THROW(readSemanticNode(chain(999)));  // 1,000 levels with the leaf
  try {
    readSemanticNode(chain(1000));
    FAIL();
  } catch (const JsonError& e) {
    EXPECT_EQ(e.description(), "semantic tree is nested deeper than 1000 levels");
  }
  // A 100,000-level tree fails before it is walked, instead of exhausting the stack.
  EXPECT_THROW(readSemanticNode(chain(100000)), JsonError);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
