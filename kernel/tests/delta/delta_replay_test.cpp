#include "kernel/delta/delta_replay.hpp"

#include <algorithm>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "kernel/delta/tree_diff.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::node;
using testing::path;

AttributeChange change(std::string key, std::optional<AttributeValue> after) {
  return AttributeChange{std::move(key), std::nullopt, std::move(after)};
}

NodeChange changeAt(NodePath at, std::vector<AttributeChange> changes) {
  return NodeChange{std::move(at), std::move(changes)};
}

struct ErrorCase {
  const char* name;
  SemanticNode tree;
  TreeDelta delta;
  TreeDiffError::Case errorCase;
  std::string text;
};

std::vector<ErrorCase> errorCases() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const NodePath root = NodePath::root();
  const NodePath a = path({"$root", "a"});
  SemanticNode ab = node("r", {node("a"), node("b")});
  using C = TreeDiffError::Case;
  return {
      {"root removed", ab, {{}, {root}, {}, {}}, C::rootRemoved, "delta removed the tree root"},
      {"removal of a missing node",
       ab,
       {{}, {path({"$root", "missing"})}, {}, {}},
       C::pathNotFound,
       "no node at path '$root/missing'"},
      {"addition without a parent comes first",
       ab,
       {{{root, 0, node("x")}}, {root}, {}, {}},
       C::pathNotFound,
       "no node at path '$root'"},
      {"addition index past the end",
       node("r", {node("a")}),
       {{{path({"$root", "x"}), 5, node("x")}}, {}, {}, {}},
       C::indexOutOfRange,
       "index 5 out of range under '$root'"},
      {"negative addition index",
       node("r"),
       {{{path({"$root", "x"}), -1, node("x")}}, {}, {}, {}},
       C::indexOutOfRange,
       "index -1 out of range under '$root'"},
      {"two additions at one index",
       node("r"),
       {{{path({"$root", "x"}), 0, node("x")}, {path({"$root", "y"}), 0, node("y")}}, {}, {}, {}},
       C::conflictingIndex,
       "index 0 claimed twice under '$root'"},
      {"child claims an addition's position",
       ab,
       {{{path({"$root", "x"}), 0, node("x")}}, {}, {}, {changeAt(path({"$root", "b"}), {change("childIndex", 0.0)})}},
       C::conflictingIndex,
       "index 0 claimed twice under '$root'"},
      {"two children claim one position",
       ab,
       {{},
        {},
        {},
        {changeAt(a, {change("childIndex", 1.0)}), changeAt(path({"$root", "b"}), {change("childIndex", 1.0)})}},
       C::conflictingIndex,
       "index 1 claimed twice under '$root'"},
      {"unknown key",
       ab,
       {{}, {}, {}, {changeAt(a, {change("colour", "red")})}},
       C::malformedChange,
       "change key 'colour' is unknown or carried a wrong value"},
      {"visibility without a value",
       ab,
       {{}, {}, {}, {changeAt(a, {change("isVisible", std::nullopt)})}},
       C::malformedChange,
       "change key 'isVisible' is unknown or carried a wrong value"},
      {"bare attribute prefix",
       ab,
       {{}, {}, {}, {changeAt(a, {change("attributes.", "x")})}},
       C::malformedChange,
       "change key 'attributes.' is unknown or carried a wrong value"},
      {"id of the wrong kind",
       ab,
       {{}, {}, {}, {changeAt(a, {change("id", 3.0)})}},
       C::malformedChange,
       "change key 'id' is unknown or carried a wrong value"},
      {"child index on the root",
       ab,
       {{}, {}, {}, {changeAt(root, {change("childIndex", 0.0)})}},
       C::malformedChange,
       "change key 'childIndex' is unknown or carried a wrong value"},
      {"child index that is not a number",
       ab,
       {{}, {}, {}, {changeAt(a, {change("childIndex", "1")})}},
       C::malformedChange,
       "change key 'childIndex' is unknown or carried a wrong value"},
      {"child index that is NaN",
       ab,
       {{}, {}, {}, {changeAt(a, {change("childIndex", nan)})}},
       C::malformedChange,
       "change key 'childIndex' is unknown or carried a wrong value"},
      {"second child index",
       ab,
       {{}, {}, {}, {changeAt(a, {change("childIndex", 0.0)}), changeAt(a, {change("childIndex", 0.0)})}},
       C::malformedChange,
       "change key 'childIndex' is unknown or carried a wrong value"},
      {"line count without an integer form",
       ab,
       {{}, {}, {}, {changeAt(a, {change("textMetrics.renderedLineCount", 1e300)})}},
       C::malformedChange,
       "change key 'textMetrics.renderedLineCount' is unknown or carried a wrong value"},
      {"move and change inside a removal",
       ab,
       {{}, {a}, {{a, Rect{}, Rect{1, 1, 1, 1}}}, {changeAt(a, {change("text", "x")})}},
       C::pathNotFound,
       "no node at path '$root/a'"},
      {"addition under a missing parent",
       ab,
       {{{path({"$root", "zz", "x"}), 0, node("x")}}, {}, {}, {}},
       C::pathNotFound,
       "no node at path '$root/zz'"},
      {"entry inside an added subtree",
       ab,
       {{{path({"$root", "x"}), 0, node("x", {node("y")})}}, {}, {{path({"$root", "x", "y"}), Rect{}, Rect{}}}, {}},
       C::pathNotFound,
       "no node at path '$root/x/y'"},
  };
}

TEST(DeltaReplayTest, FailsWithTheErrorOfEachBrokenDelta) {
  for (const ErrorCase& c : errorCases()) {
    SCOPED_TRACE(c.name);
    try {
      TreeDiff::apply(c.delta, c.tree);
      ADD_FAILURE() << "replay did not fail";
    } catch (const TreeDiffError& error) {
      EXPECT_EQ(error.errorCase(), c.errorCase);
      EXPECT_EQ(error.description(), c.text);
    }
  }
}

TEST(DeltaReplayTest, ErrorsOfTheWalkComeInWalkOrder) {
  // The node's own bad change precedes a bad index among its children.
  SemanticNode tree = node("r", {node("a", {node("a1")})});
  TreeDelta delta{
      {{path({"$root", "a", "x"}), 9, node("x")}}, {}, {}, {changeAt(path({"$root", "a"}), {change("bad", 1.0)})}};
  try {
    TreeDiff::apply(delta, tree);
    FAIL();
  } catch (const TreeDiffError& error) {
    EXPECT_EQ(error, TreeDiffError::malformedChange("bad"));
  }
}

TEST(DeltaReplayTest, ReplaysEntriesWhereTheyPoint) {
  SemanticNode tree = node("r", {node("a"), node("b")});
  EXPECT_EQ(TreeDiff::apply(TreeDelta{}, tree), tree);

  AttributeChange idChange{"id", AttributeValue("zzz"), AttributeValue("c")};
  SemanticNode renamed = TreeDiff::apply(TreeDelta{{}, {}, {}, {changeAt(path({"$root", "a"}), {idChange})}}, tree);
  EXPECT_EQ(renamed.children[0].id, "c");

  TreeDelta swap{{},
                 {},
                 {},
                 {changeAt(path({"$root", "a"}), {change("childIndex", 1.0)}),
                  changeAt(path({"$root", "b"}), {change("childIndex", 0.0)})}};
  EXPECT_EQ(TreeDiff::apply(swap, tree), node("r", {node("b"), node("a")}));

  TreeDelta truncated{{}, {}, {}, {changeAt(path({"$root", "a"}), {change("childIndex", 1.9)})}};
  EXPECT_EQ(TreeDiff::apply(truncated, tree), node("r", {node("b"), node("a")}));

  TreeDelta addFirst{{{path({"$root", "n"}), 0, node("n", {node("deep")})}}, {path({"$root", "b"})}, {}, {}};
  EXPECT_EQ(TreeDiff::apply(addFirst, tree), node("r", {node("n", {node("deep")}), node("a")}));
}

TEST(DeltaReplayTest, RebuildsTextMetricsOnceAfterTheChanges) {
  struct Case {
    const char* name;
    std::optional<TextMetrics> start;
    std::vector<AttributeChange> changes;
    std::optional<TextMetrics> expected;
  };
  std::vector<Case> cases = {
      {"one count", TextMetrics{10, 1, 1}, {change("textMetrics.renderedLineCount", 2.0)}, TextMetrics{10, 2, 1}},
      {"width on none", std::nullopt, {change("textMetrics.intrinsicWidth", 12.0)}, TextMetrics{12, 0, 0}},
      {"all cleared",
       TextMetrics{10, 1, 1},
       {change("textMetrics.intrinsicWidth", std::nullopt), change("textMetrics.renderedLineCount", std::nullopt),
        change("textMetrics.idealLineCount", std::nullopt)},
       std::nullopt},
      {"last noted value wins, cut toward zero",
       TextMetrics{10, 1, 1},
       {change("textMetrics.idealLineCount", 5.0), change("textMetrics.idealLineCount", 3.7)},
       TextMetrics{10, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SemanticNode n = node("n");
    n.textMetrics = c.start;
    TreeDiff::applyAttributeChange(c.changes, n);
    EXPECT_EQ(n.textMetrics, c.expected);
  }
}

// Random trees whose ids, structural paths and properties come from small
// pools, so that pairs share, duplicate and lose segments.
class TreeGenerator {
 public:
  explicit TreeGenerator(unsigned seed) : random_(seed) {}

  SemanticNode tree(int depth) {
    SemanticNode n = leaf();
    if (depth > 0) {
      int count = pick(0, 4);
      for (int i = 0; i < count; ++i) n.children.push_back(tree(depth - 1));
    }
    return n;
  }

  // A variant of the tree: properties changed, children removed, added and
  // reordered, at every level.
  SemanticNode mutated(const SemanticNode& original, int depth) {
    SemanticNode n = original;
    if (chance(4)) {
      SemanticNode other = leaf();
      other.id = chance(3) ? other.id : n.id;
      other.children = std::move(n.children);
      n = std::move(other);
    }
    if (chance(4)) n.frame.x += pick(1, 3) * 0.5;
    std::vector<SemanticNode> children;
    for (const SemanticNode& child : n.children)
      if (!chance(6)) children.push_back(mutated(child, depth - 1));
    if (chance(3))
      children.insert(children.begin() + pick(0, static_cast<int>(children.size())), tree(std::max(depth - 1, 0)));
    if (chance(4) && children.size() > 1) std::swap(children.front(), children.back());
    n.children = std::move(children);
    return n;
  }

 private:
  SemanticNode leaf() {
    static const std::vector<std::string> ids = {"", "", "", "a", "b", "c", "d", "e/f"};
    static const std::vector<std::string> paths = {"", "root/x[0]", "root/y[1]", "q/", "/"};
    static const std::vector<Role> roles = {Role::Kind::container, Role::Kind::button, Role::Kind::text,
                                            Role::custom("widget")};
    SemanticNode n;
    n.id = ids[pick(0, static_cast<int>(ids.size()) - 1)];
    n.structuralPath = paths[pick(0, static_cast<int>(paths.size()) - 1)];
    n.role = roles[pick(0, static_cast<int>(roles.size()) - 1)];
    n.frame = Rect{pick(0, 3) * 1.0, pick(0, 3) * 1.0, 10, pick(1, 2) * 5.0};
    if (chance(2)) n.text = chance(2) ? "Hello" : "Bye";
    n.isVisible = chance(2);  // always present: absent-to-present is outside the delta by design
    if (chance(3)) n.zIndex = pick(-1, 1);
    if (chance(3)) n.textMetrics = TextMetrics{pick(0, 2) * 10.0, pick(1, 2), pick(1, 3)};
    if (chance(2)) n.attributes.emplace("k", chance(2) ? AttributeValue("1") : AttributeValue(1.0));
    if (chance(3)) n.attributes.emplace("flag", chance(2));
    return n;
  }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(int oneIn) { return pick(1, oneIn) == 1; }

  std::mt19937 random_;
};

TEST(DeltaReplayTest, ReplayingTheDiffOfRandomTreesGivesTheSecondTree) {
  TreeGenerator generator(20240305);
  // How often each kind of entry occurred, so that the generator is seen to reach them all.
  std::size_t additions = 0, removals = 0, moves = 0, reorders = 0, nonEmpty = 0;
  for (int round = 0; round < 3000; ++round) {
    SemanticNode before = generator.tree(3);
    SemanticNode after = round % 5 == 0 ? generator.tree(3) : generator.mutated(before, 3);
    TreeDelta delta = TreeDiff::compute(before, after);
    nonEmpty += delta.isEmpty() ? 0 : 1;
    additions += delta.added.size();
    removals += delta.removed.size();
    moves += delta.moved.size();
    for (const NodeChange& c : delta.changed)
      for (const AttributeChange& item : c.changes) reorders += item.key == AttributeChange::childIndexKey ? 1 : 0;
    SemanticNode replayed;
    ASSERT_NO_THROW(replayed = TreeDiff::apply(delta, before)) << "round " << round;
    ASSERT_EQ(replayed, after) << "round " << round;
  }
  EXPECT_GT(nonEmpty, 2500u);
  EXPECT_GT(additions, 1000u);
  EXPECT_GT(removals, 1000u);
  EXPECT_GT(moves, 1000u);
  EXPECT_GT(reorders, 500u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui
