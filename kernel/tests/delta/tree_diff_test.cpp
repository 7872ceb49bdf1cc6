#include "kernel/delta/tree_diff.hpp"

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::node;
using testing::path;
using testing::withStructuralPath;

// A node without id, known by its structural path.
SemanticNode unnamedAt(std::string structuralPath) { return withStructuralPath(node(""), std::move(structuralPath)); }

AttributeChange change(std::string key, std::optional<AttributeValue> before, std::optional<AttributeValue> after) {
  return AttributeChange{std::move(key), std::move(before), std::move(after)};
}

AttributeChange childIndex(double before, double after) { return change("childIndex", before, after); }

struct DiffCase {
  const char* name;
  SemanticNode before;
  SemanticNode after;
  TreeDelta expected;
};

std::vector<DiffCase> diffCases() {
  SemanticNode moved = node("r");
  moved.frame = {0, 0, 10, 10};
  SemanticNode rowsTwice = node("", {node("row"), node("row")});
  return {
      {"equal trees", node("r", {node("a", {node("b")})}), node("r", {node("a", {node("b")})}), {}},
      {"root frame only", node("r"), moved, {{}, {}, {{NodePath::root(), Rect{}, Rect{0, 0, 10, 10}}}, {}}},
      {"root id", node("a"), node("b"), {{}, {}, {}, {{NodePath::root(), {change("id", "a", "b")}}}}},
      {"insertion keeps relative order",
       node("r", {node("x"), node("y"), node("z")}),
       node("r", {node("x"), node("new"), node("y"), node("z")}),
       {{{path({"$root", "new"}), 1, node("new")}}, {}, {}, {}}},
      {"swap",
       node("r", {node("a"), node("b")}),
       node("r", {node("b"), node("a")}),
       {{}, {}, {}, {{path({"$root", "a"}), {childIndex(0, 1)}}, {path({"$root", "b"}), {childIndex(1, 0)}}}}},
      {"swap gives an unmoved sibling its index too",
       node("r", {node("a"), node("b"), node("c")}),
       node("r", {node("b"), node("a"), node("c")}),
       {{},
        {},
        {},
        {{path({"$root", "a"}), {childIndex(0, 1)}},
         {path({"$root", "b"}), {childIndex(1, 0)}},
         {path({"$root", "c"}), {childIndex(2, 2)}}}}},
      {"structural and positional segments",
       node("r", {unnamedAt("x/y"), unnamedAt("x/z"), node(""), unnamedAt("//")}),
       node("r", {unnamedAt("x/z"), node("")}),
       {{{path({"$root", "#1"}), 1, node("")}},
        {path({"$root", "@y"}), path({"$root", "#2"}), path({"$root", "#3"})},
        {},
        {}}},
      {"duplicate ids match by position",
       node("r", {node("row"), node("row")}),
       node("r", {node("row", {node("c")}), node("row")}),
       {{{path({"$root", "#0", "c"}), 0, node("c")}}, {}, {}, {}}},
      {"duplicates on one side only match nothing",
       rowsTwice,
       node("", {node("row"), node("row2")}),
       {{{path({"$root", "row"}), 0, node("row")}, {path({"$root", "row2"}), 1, node("row2")}},
        {path({"$root", "#0"}), path({"$root", "#1"})},
        {},
        {}}},
      {"removed and added subtrees are one entry each",
       node("r", {node("old", {node("o1", {node("o2")})})}),
       node("r", {node("new", {node("n1")})}),
       {{{path({"$root", "new"}), 0, node("new", {node("n1")})}}, {path({"$root", "old"})}, {}, {}}},
      {"removals in traversal order",
       node("r", {node("a", {node("a1")}), node("c")}),
       node("r", {node("a")}),
       {{}, {path({"$root", "c"}), path({"$root", "a", "a1"})}, {}, {}}},
  };
}

TEST(TreeDiffTest, ComputesTheDeltaOfEachExample) {
  for (const DiffCase& c : diffCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TreeDiff::compute(c.before, c.after), c.expected);
  }
}

TEST(TreeDiffTest, ChildSegmentsFollowIdThenStructuralPathThenPosition) {
  SemanticNode parent = node("p", {node("a/b"), unnamedAt("a//b/"), unnamedAt("/"), node("")});
  EXPECT_EQ(TreeDiff::childSegments(parent), (std::vector<std::string>{"a/b", "@b", "#2", "#3"}));
  SemanticNode clash = node("p", {node("x"), unnamedAt("q/x"), node("@x")});
  EXPECT_EQ(TreeDiff::childSegments(clash), (std::vector<std::string>{"#0", "#1", "#2"}));
  EXPECT_TRUE(TreeDiff::childSegments(node("leaf")).empty());
}

TEST(TreeDiffTest, ListsMovesAndChangesDepthFirstInBeforeOrder) {
  auto at = [](SemanticNode n, double x) {
    n.frame.x = x;
    return n;
  };
  SemanticNode before = node("r", {node("a", {node("a1")}), node("b")});
  SemanticNode after = at(node("r", {at(node("a", {at(node("a1"), 2)}), 1), at(node("b"), 3)}), 9);
  after.children[0].text = "changed";
  TreeDelta delta = TreeDiff::compute(before, after);
  std::vector<NodePath> moved;
  for (const NodeMove& move : delta.moved) moved.push_back(move.path);
  EXPECT_EQ(moved, (std::vector<NodePath>{NodePath::root(), path({"$root", "a"}), path({"$root", "a", "a1"}),
                                          path({"$root", "b"})}));
  ASSERT_EQ(delta.changed.size(), 1u);
  EXPECT_EQ(delta.changed[0].path, path({"$root", "a"}));
}

struct ChangeCase {
  const char* name;
  SemanticNode before;
  SemanticNode after;
  std::vector<AttributeChange> expected;
};

std::vector<ChangeCase> changeCases() {
  std::vector<ChangeCase> cases;
  auto add = [&](const char* name, auto edit, std::vector<AttributeChange> expected,
                 std::function<void(SemanticNode&)> editBefore = nullptr) {
    SemanticNode before = node("n");
    if (editBefore) editBefore(before);
    SemanticNode after = before;
    edit(after);
    cases.push_back({name, before, after, std::move(expected)});
  };
  add("visibility absent to true", [](SemanticNode& n) { n.isVisible = true; }, {});
  add(
      "visibility true to false", [](SemanticNode& n) { n.isVisible = false; }, {change("isVisible", true, false)},
      [](SemanticNode& n) { n.isVisible = true; });
  add("gaining text metrics",
      [](SemanticNode& n) {
        n.textMetrics = TextMetrics{120, 1, 2};
      },
      {change("textMetrics.idealLineCount", std::nullopt, 2.0),
       change("textMetrics.intrinsicWidth", std::nullopt, 120.0),
       change("textMetrics.renderedLineCount", std::nullopt, 1.0)});
  add(
      "one line count", [](SemanticNode& n) { n.textMetrics->renderedLineCount = 2; },
      {change("textMetrics.renderedLineCount", 1.0, 2.0)},
      [](SemanticNode& n) {
        n.textMetrics = TextMetrics{50, 1, 1};
      });
  add("attribute added", [](SemanticNode& n) { n.attributes.emplace("color.background", "#fff"); },
      {change("attributes.color.background", std::nullopt, "#fff")});
  add(
      "attribute kind changes", [](SemanticNode& n) { n.attributes.insert_or_assign("k", 1); },
      {change("attributes.k", "1", 1.0)}, [](SemanticNode& n) { n.attributes.emplace("k", "1"); });
  add(
      "zero equals negative zero", [](SemanticNode& n) { n.attributes.insert_or_assign("k", -0.0); }, {},
      [](SemanticNode& n) { n.attributes.emplace("k", 0.0); });
  add("id and text sorted by key",
      [](SemanticNode& n) {
        n.text = "Hi";
        n.id = "m";
        n.role = Role::Kind::button;
        n.structuralPath = "root/x";
        n.zIndex = 1;
      },
      {change("id", "n", "m"), change("role", "container", "button"), change("structuralPath", "", "root/x"),
       change("text", std::nullopt, "Hi"), change("zIndex", std::nullopt, 1.0)});
  return cases;
}

TEST(TreeDiffTest, ReportsEachChangedPropertyOnce) {
  for (ChangeCase& c : changeCases()) {
    SCOPED_TRACE(c.name);
    TreeDelta delta = TreeDiff::compute(c.before, c.after);
    std::vector<AttributeChange> actual =
        delta.changed.empty() ? std::vector<AttributeChange>{} : delta.changed[0].changes;
    EXPECT_EQ(actual, c.expected);
  }
}

TEST(TreeDiffTest, ChildIndexSortsAfterAttributeKeys) {
  SemanticNode before = node("r", {node("a"), node("b")});
  SemanticNode after = node("r", {node("b"), node("a")});
  after.children[1].attributes.emplace("x", true);
  TreeDelta delta = TreeDiff::compute(before, after);
  ASSERT_EQ(delta.changed.size(), 2u);
  EXPECT_EQ(delta.changed[0].changes,
            (std::vector<AttributeChange>{change("attributes.x", std::nullopt, true), childIndex(0, 1)}));
}

TEST(TreeDiffTest, NaNAlwaysDiffers) {
  SemanticNode tree = node("r");
  tree.frame.x = std::numeric_limits<double>::quiet_NaN();
  tree.zIndex = std::numeric_limits<double>::quiet_NaN();
  TreeDelta delta = TreeDiff::compute(tree, tree);
  EXPECT_EQ(delta.moved.size(), 1u);
  ASSERT_EQ(delta.changed.size(), 1u);
  EXPECT_EQ(delta.changed[0].changes[0].key, "zIndex");
  SemanticNode zero = node("r");
  SemanticNode negativeZero = node("r");
  negativeZero.frame.y = -0.0;
  EXPECT_TRUE(TreeDiff::compute(zero, negativeZero).isEmpty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
