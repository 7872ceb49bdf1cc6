#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "kernel/tree/schema_version.hpp"
#include "kernel/tree/semantic_node_json.hpp"

namespace quorbelui {
namespace {

using foundation::JsonError;

TEST(SchemaVersion, ReadsTheMajorNumber) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> major;
  } cases[] = {
      {"1.2", 1}, {"1", 1}, {"01.5", 1}, {"+1.0", 1}, {"-0.3", 0}, {"2.0", 2},
      {"", {}}, {"1.", {}}, {".2", {}}, {"1.2.3", {}}, {"1.x", {}}, {" 1.2", {}}, {"a", {}}, {"-1.0", {}}, {"v1", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SchemaVersion::major(c.text), c.major) << c.text;
  for (const char* ok : {"1.2", "1.0", "1", "1.7"}) EXPECT_TRUE(SchemaVersion::isCompatible(ok)) << ok;
  for (const char* bad : {"2.0", "0.2", "1.2.1", ""}) EXPECT_FALSE(SchemaVersion::isCompatible(bad)) << bad;
}

TEST(Role, IdentifiersAndCustomRoles) {
  EXPECT_EQ(Role::fromIdentifier("textField"), Role(Role::Kind::textField));
  Role custom = Role::fromIdentifier("Button");
  EXPECT_TRUE(custom.isCustom());
  EXPECT_EQ(custom.identifier(), "Button");
  EXPECT_FALSE(custom.isInteractive());
  EXPECT_FALSE(custom.isTextBearing());
  EXPECT_NE(Role::custom("menu"), Role(Role::Kind::menu));
  auto readRole = [](const std::string& text) { return roleFromJson(foundation::parseJson(text).root()); };
  EXPECT_EQ(readRole(foundation::jsonText(Role::custom("menu"))), Role(Role::Kind::menu));
  EXPECT_TRUE(Role(Role::Kind::menu).isInteractive());
  EXPECT_TRUE(Role(Role::Kind::button).isTextBearing());

  try {
    readRole(R"("")");
    FAIL();
  } catch (const JsonError& e) {
    EXPECT_EQ(e.description(), "role identifier is empty");
  }
  try {
    foundation::jsonText(Role::custom(""));
    FAIL();
  } catch (const JsonError& e) {
    EXPECT_EQ(e.description(), "role identifier is empty");
  }
}

TEST(AttributeValue, ReadsBooleanThenNumberThenString) {
  auto value = [](const char* text) { return attributeValueFromJson(foundation::parseJson(text).root()); };
  EXPECT_EQ(value("true").boolValue(), true);
  EXPECT_EQ(value("1").numberValue(), 1.0);
  EXPECT_FALSE(value("1").boolValue());
  EXPECT_EQ(value("\"true\"").stringValue(), "true");
  EXPECT_FALSE(value("\"true\"").boolValue());
  EXPECT_EQ(value("1.5").numberValue(), 1.5);
  for (const char* bad : {"null", "[]", "{}"}) EXPECT_THROW(value(bad), JsonError) << bad;

  EXPECT_EQ(AttributeValue(12.0).description(), "12");
  EXPECT_EQ(AttributeValue(0.5).description(), "0.5");
  EXPECT_EQ(AttributeValue("x").description(), "x");
  EXPECT_EQ(AttributeValue(false).description(), "false");
  EXPECT_EQ(AttributeValue(0.0), AttributeValue(-0.0));
  EXPECT_EQ(std::hash<AttributeValue>{}(AttributeValue(0.0)), std::hash<AttributeValue>{}(AttributeValue(-0.0)));
  EXPECT_FALSE(AttributeValue(std::nan("")) == AttributeValue(std::nan("")));
}

TEST(Rect, Geometry) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE((Rect{0, 0, 0, 10}).isEmpty());
  EXPECT_TRUE((Rect{0, 0, 10, -1}).isEmpty());
  EXPECT_TRUE((Rect{nan, 0, 10, 10}).isEmpty());
  EXPECT_TRUE((Rect{0, 0, inf, 10}).isEmpty());
  EXPECT_FALSE((Rect{0, 0, 10, 10}).isEmpty());

  Rect r{0, 0, 10, 10};
  EXPECT_TRUE(r.contains(r));
  EXPECT_TRUE(r.contains({0, 0, 10, 5}));
  EXPECT_FALSE(r.contains({0, 0, 10.5, 5}));
  EXPECT_FALSE(r.contains({1, 1, 0, 0}));
  EXPECT_FALSE((Rect{0, 0, 0, 0}).contains({0, 0, 0, 0}));

  EXPECT_FALSE(r.intersects({10, 0, 10, 10}));
  EXPECT_FALSE(r.intersection({10, 0, 10, 10}));
  Rect other{9.5, 2, 10, 10};
  EXPECT_EQ(r.intersection(other), (Rect{9.5, 2, 0.5, 8}));
  EXPECT_EQ(other.intersection(r), (Rect{9.5, 2, 0.5, 8}));

  EXPECT_EQ((Rect{0, 900, 390, 44}).description(), "Rect(x: 0.0, y: 900.0, width: 390.0, height: 44.0)");
}

TEST(SemanticNodeJson, WritesOnlyWhatIsPresent) {
  SemanticNode node;
  node.id = "n";
  node.role = Role::Kind::button;
  node.frame = {0, 0, 10, 10};
  EXPECT_EQ(writeSemanticNode(node), R"({"frame":{"height":10,"width":10,"x":0,"y":0},"id":"n","role":"button"})" "\n");

  node.text = "";
  EXPECT_EQ(readSemanticNode(writeSemanticNode(node)).text, std::optional<std::string>(""));

  SemanticNode read = readSemanticNode(R"({"id":"a","role":"text","frame":{"x":1,"y":2,"width":3,"height":4},
      "attributes":null,"structuralPath":null,"unknown":[1,2]})");
  EXPECT_TRUE(read.attributes.empty());
  EXPECT_EQ(read.structuralPath, "");
  EXPECT_TRUE(read.children.empty());
  EXPECT_FALSE(read.text);

  EXPECT_THROW(readSemanticNode(R"({"role":"text","frame":{"x":1,"y":2,"width":3,"height":4}})"), JsonError);
  EXPECT_THROW(readSemanticNode(R"({"id":"a","role":"text","frame":{"x":"1","y":2,"width":3,"height":4}})"),
               JsonError);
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
  for (int i = 0; i < levels; ++i) text += R"({"id":"","role":"container","frame":{"x":0,"y":0,"width":1,"height":1},"children":[)";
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

SemanticNode leaf(std::string id, Role role, std::vector<SemanticNode> children = {}) {
  SemanticNode node;
  node.id = std::move(id);
  node.role = std::move(role);
  node.frame = {0, 0, 10, 10};
  node.children = std::move(children);
  return node;
}

TEST(TreeQueries, PathsIdentityAndLookUp) {
  SemanticNode root = leaf("dup", Role::Kind::container,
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

TEST(TreeQueries, BoundingChildren) {
  SemanticNode root = leaf("root", Role::Kind::list);
  for (int i = 0; i < 150; ++i) root.children.push_back(leaf("row" + std::to_string(i), Role::Kind::listRow));
  for (int i = 0; i < 120; ++i) root.children[0].children.push_back(leaf("", Role::Kind::text));
  SemanticNode bounded = root.boundingChildren(SemanticNode::liveChildLimit);
  ASSERT_EQ(bounded.children.size(), 100u);
  EXPECT_EQ(bounded.children.back().id, "row99");
  EXPECT_EQ(bounded.attributes.at("childrenOmitted"), AttributeValue(50.0));
  EXPECT_EQ(bounded.children[0].attributes.at("childrenOmitted"), AttributeValue(20.0));
  EXPECT_FALSE(bounded.children[1].attribute("childrenOmitted"));

  SemanticNode none = leaf("r", Role::Kind::list, {leaf("", Role::Kind::text), leaf("", Role::Kind::text)}).boundingChildren(0);
  EXPECT_TRUE(none.children.empty());
  EXPECT_EQ(none.attributes.at("childrenOmitted"), AttributeValue(2.0));
}

TEST(TreeQueries, MarkerAttributesAndPaintedFrame) {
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

}  // namespace
}  // namespace quorbelui
