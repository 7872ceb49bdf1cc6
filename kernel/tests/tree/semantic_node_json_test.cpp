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

// Fixed roles by their identifier; any other text, ASCII or not, as a custom
// role in NFC, from either reader.
TEST(SemanticNodeJson, ReadsRolesFixedOrCustomInNFC) {
  const std::vector<std::pair<std::string, Role>> cases = {
      {"button", Role::Kind::button},
      {"Button", Role::custom("Button")},
      {"zstack", Role::custom("zstack")},
      {"caf\xC3\xA9", Role::custom("caf\xC3\xA9")},
      {"cafe\xCC\x81", Role::custom("caf\xC3\xA9")},
  };
  for (const auto& [written, role] : cases) {
    std::string text = R"({"id":"a","role":")" + written + R"(","frame":{"x":0,"y":0,"width":1,"height":1}})";
    EXPECT_EQ(readSemanticNode(text).role, role) << written;
    EXPECT_EQ(readPreOrderNodes(text)[0].role, role) << written;
  }
}

TEST(SemanticNodeJson, ATextHandedOverReadsAsTheSameTextLent) {
  // Strings longer than a short string's inline room, in every place a node holds one.
  std::string longText(40, 'w');
  std::string text = R"({"id":"root-)" + longText + R"(","role":"custom-)" + longText +
                     R"(","frame":{"x":0,"y":0,"width":9,"height":9},"structuralPath":"root/)" + longText +
                     R"(","attributes":{"web.)" + longText + R"(":")" + longText + R"(","n":2},
      "children":[{"id":"c","role":"text","frame":{"x":1,"y":1,"width":1,"height":1},"text":")" +
                     longText + R"("}]})";
  SemanticNode lent = readSemanticNode(text);
  // With and without the spare capacity that lets the parser read the text in place.
  std::string padded = text;
  padded.reserve(text.size() + foundation::kJsonPadding);
  EXPECT_EQ(readSemanticNode(std::move(padded)), lent);
  EXPECT_EQ(readSemanticNode(std::string(text)), lent);
  EXPECT_EQ(lent.children.at(0).text, longText);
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
