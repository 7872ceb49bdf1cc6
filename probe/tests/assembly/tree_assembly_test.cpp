#include <gtest/gtest.h>

#include <pthread.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "kernel/tree/semantic_node_json.hpp"
#include "probe/assembly/tree_assembly.hpp"

namespace quorbelui::probe {
namespace {
namespace QUORBELUI_TEST_UNIT {

ProbeRecord record(const std::string& id, Rect frame, Role role = Role::Kind::container) {
  return {id, role, frame, std::nullopt, {}};
}

// The tree as ids: "id(child,child)"; the synthetic root is "*".
std::string shape(const SemanticNode& node) {
  std::string text = node.id.empty() ? "*" : node.id;
  if (node.children.empty()) return text;
  text += "(";
  for (std::size_t i = 0; i < node.children.size(); ++i) text += (i == 0 ? "" : ",") + shape(node.children[i]);
  return text + ")";
}

const Rect kViewport{0, 0, 400, 300};

TEST(TreeAssembly, NestsByGeometryUnderTheViewportRoot) {
  const struct {
    const char* title;
    std::vector<ProbeRecord> records;
    std::string shape;
  } cases[] = {
      {"no records give the synthetic root alone", {}, "*"},
      {"the record matching the viewport within 0.5 is the root, and holds even what lies outside it",
       {record("small", {10, 10, 20, 20}), record("screen", {0.5, -0.5, 399.5, 300.5}),
        record("outside", {500, 500, 10, 10})},
       "screen(small,outside)"},
      {"two records matching the viewport stay siblings under a synthetic root",
       {record("a", {0, 0, 400, 300}), record("b", {0.2, 0, 400, 300})},
       "*(a,b)"},
      {"an overhang of 0.5 still nests, 0.6 does not",
       {record("big", {0, 0, 100, 100}), record("inside", {50, 50, 50.5, 10}), record("beyond", {50, 70, 50.6, 10})},
       "*(big(inside),beyond)"},
      {"equal frames never nest; what lies in both goes to the earlier record",
       {record("a", {0, 0, 100, 100}), record("b", {0, 0, 100, 100}), record("c", {10, 10, 10, 10})},
       "*(a(c),b)"},
      {"frames within 0.5 on every edge never nest",
       {record("a", {0, 0, 100, 100}), record("b", {0.5, 0.5, 99.5, 99.5})},
       "*(a,b)"},
      {"the smallest container wins, not the last or the deepest",
       {record("outer", {0, 0, 200, 200}), record("tall", {0, 0, 20, 150}), record("wide", {0, 0, 200, 20}),
        record("leaf", {10, 10, 5, 5})},
       "*(outer(tall(leaf),wide))"},
      {"a record of width 0 stays at the top and holds nothing",
       {record("box", {0, 0, 100, 100}), record("spacer", {10, 10, 0, 50}), record("leaf", {10, 10, 0, 0})},
       "*(box,spacer,leaf)"},
      {"siblings follow record order, not geometry",
       {record("box", {0, 0, 100, 100}), record("lower", {0, 50, 10, 10}), record("upper", {0, 0, 10, 10})},
       "*(box(lower,upper))"},
      {"a NaN frame lands at the top",
       {record("box", {0, 0, 100, 100}), record("broken", {std::nan(""), 0, 10, 10})},
       "*(box,broken)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const SemanticNode tree = TreeAssembly::assemble(c.records, {}, kViewport);
    EXPECT_EQ(shape(tree), c.shape);
  }
}

TEST(TreeAssembly, BuildsNodesWithPathsOverAllSiblingsAndCanonicalTexts) {
  ProbeRecord title{"caf\u0065\u0301", Role::Kind::text, {0, 0, 50, 20}, "Cafe\u0301", {{"k", AttributeValue(1.5)}}};
  const std::vector<ProbeRecord> records{title, record("save", {0, 30, 50, 20}, Role::Kind::button)};
  const SemanticNode tree = TreeAssembly::assemble(records, {}, kViewport);

  SemanticNode expectedTitle;
  expectedTitle.id = "caf\u00e9";
  expectedTitle.role = Role::Kind::text;
  expectedTitle.frame = {0, 0, 50, 20};
  expectedTitle.text = "Caf\u00e9";
  expectedTitle.attributes = {{"k", AttributeValue(1.5)}};
  expectedTitle.structuralPath = "root/text[0]";
  SemanticNode expectedSave;
  expectedSave.id = "save";
  expectedSave.role = Role::Kind::button;
  expectedSave.frame = {0, 30, 50, 20};
  expectedSave.structuralPath = "root/button[1]";
  SemanticNode expected;
  expected.frame = kViewport;
  expected.structuralPath = "root";
  expected.children = {expectedTitle, expectedSave};
  EXPECT_EQ(tree, expected);
}

// Decomposed attribute keys, string values and custom roles are canonical in
// the tree, so that a probe tree equals its own JSON read back and its
// baseline does not drift.
TEST(TreeAssembly, ATreeWithDecomposedKeysEqualsItsReadBack) {
  ProbeRecord badge{"badge", Role::custom("cafe\u0301-chip"), {0, 0, 50, 20}, std::nullopt,
                    {{"cafe\u0301.tone", AttributeValue("cre\u0300me")}, {"n", AttributeValue(2.0)}}};
  const SemanticNode tree = TreeAssembly::assemble({badge}, {}, kViewport);
  ASSERT_EQ(tree.children.size(), 1u);
  const SemanticNode& node = tree.children[0];
  EXPECT_EQ(node.role.identifier(), "caf\u00e9-chip");
  EXPECT_EQ(node.structuralPath, "root/caf\u00e9-chip[0]");
  ASSERT_NE(node.attribute("caf\u00e9.tone"), nullptr);
  EXPECT_EQ(node.attribute("caf\u00e9.tone")->stringValue(), "cr\u00e8me");
  EXPECT_EQ(readSemanticNode(writeSemanticNode(tree)), tree);
}

ProbeMeasurement measured(Size returned, Size intrinsic, Size ideal) { return {"t", {}, returned, intrinsic, ideal}; }

TEST(TreeAssembly, TextMetricsComeFromTheLatestMatchingMeasurement) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* title;
    Role role;
    std::optional<std::string> text;
    double frameHeight;
    std::vector<ProbeMeasurement> measurements;
    std::optional<TextMetrics> metrics;
  } cases[] = {
      {"one line", Role::Kind::text, "Hello", 20, {measured({80, 20}, {80, 20}, {80, 20})}, TextMetrics{80, 1, 1}},
      {"40 over 20 is two lines",
       Role::Kind::text,
       "Hello",
       40,
       {measured({80, 40}, {120, 20}, {80, 40})},
       TextMetrics{120, 2, 2}},
      {"29 over 20 rounds to 1",
       Role::Kind::button,
       "Hello",
       29,
       {measured({80, 29}, {80, 20}, {80, 29})},
       TextMetrics{80, 1, 1}},
      {"30 over 20 rounds away to 2",
       Role::Kind::textField,
       "Hello",
       30,
       {measured({80, 30}, {80, 20}, {80, 30})},
       TextMetrics{80, 2, 2}},
      {"5 over 20 is still 1",
       Role::Kind::text,
       "Hello",
       5,
       {measured({80, 5}, {80, 20}, {80, 60})},
       TextMetrics{80, 1, 3}},
      {"the later match wins",
       Role::Kind::text,
       "Hello",
       20,
       {measured({80, 20}, {70, 20}, {80, 20}), measured({80.4, 19.6}, {90, 20}, {80, 40}),
        measured({10, 10}, {1, 1}, {1, 1})},
       TextMetrics{90, 1, 2}},
      {"a line feed gives none", Role::Kind::text, "a\nb", 20, {measured({80, 20}, {80, 20}, {80, 20})}, std::nullopt},
      {"a CR LF gives none", Role::Kind::text, "a\r\nb", 20, {measured({80, 20}, {80, 20}, {80, 20})}, std::nullopt},
      {"a line separator gives none",
       Role::Kind::text,
       "a\u2028b",
       20,
       {measured({80, 20}, {80, 20}, {80, 20})},
       std::nullopt},
      {"a next line gives none",
       Role::Kind::text,
       "a\u0085b",
       20,
       {measured({80, 20}, {80, 20}, {80, 20})},
       std::nullopt},
      {"a role that bears no text",
       Role::Kind::toggle,
       "Hello",
       20,
       {measured({80, 20}, {80, 20}, {80, 20})},
       std::nullopt},
      {"empty text", Role::Kind::text, "", 20, {measured({80, 20}, {80, 20}, {80, 20})}, std::nullopt},
      {"absent text", Role::Kind::text, std::nullopt, 20, {measured({80, 20}, {80, 20}, {80, 20})}, std::nullopt},
      {"no measurement matches", Role::Kind::text, "Hello", 20, {measured({80, 21}, {80, 20}, {80, 20})}, std::nullopt},
      {"no line height", Role::Kind::text, "Hello", 20, {measured({80, 20}, {80, 0}, {80, 20})}, std::nullopt},
      {"an infinite ideal height",
       Role::Kind::text,
       "Hello",
       20,
       {measured({80, 20}, {80, 20}, {80, inf})},
       std::nullopt},
      {"a ratio beyond the integer range",
       Role::Kind::text,
       "Hello",
       20,
       {measured({80, 20}, {80, 20}, {80, 1e300})},
       std::nullopt},
      {"a NaN ideal height",
       Role::Kind::text,
       "Hello",
       20,
       {measured({80, 20}, {80, 20}, {80, std::nan("")})},
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const ProbeRecord probe{"t", c.role, {0, 0, 80, c.frameHeight}, c.text, {}};
    EXPECT_EQ(TreeAssembly::textMetrics(probe, c.measurements), c.metrics);
  }
  // Assembly reads the measurements stored under the record's id.
  const ProbeRecord probe{"t", Role::Kind::text, {0, 0, 80, 20}, "Hello", {}};
  const SemanticNode tree =
      TreeAssembly::assemble({probe}, {{"t", {measured({80, 20}, {75, 20}, {80, 20})}}}, kViewport);
  EXPECT_EQ(tree.children.at(0).textMetrics, (TextMetrics{75, 1, 1}));
}

// Runs `work` on a thread with a small stack, so that recursion per level would overflow it.
void onSmallStack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  auto body = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

TEST(TreeAssembly, DeepNestingNeedsNoStackPerLevel) {
  // Paths grow with depth, so their memory grows with its square: 4,000 levels
  // keep that modest while a frame or two per level would exceed the small stack.
  constexpr int kDepth = 4000;
  std::vector<ProbeRecord> records;
  for (int i = 0; i < kDepth; ++i)
    records.push_back(record("n" + std::to_string(i), {double(i), double(i), 2.0 * (kDepth - i), 2.0 * (kDepth - i)},
                             Role::custom("x")));
  std::optional<SemanticNode> tree;
  onSmallStack([&] { tree = TreeAssembly::assemble(records, {}, {0, 0, 1e6, 1e6}); });
  ASSERT_TRUE(tree);
  const SemanticNode* node = &*tree;
  int levels = 0;
  while (!node->children.empty()) {
    ASSERT_EQ(node->children.size(), 1u);
    node = &node->children.front();
    ++levels;
  }
  EXPECT_EQ(levels, kDepth);
  EXPECT_EQ(node->id, "n" + std::to_string(kDepth - 1));
  // Unwinds the tree from the bottom, so its destruction does not recurse either.
  while (!tree->children.empty()) {
    SemanticNode* parent = &*tree;
    while (!parent->children.front().children.empty()) parent = &parent->children.front();
    parent->children.clear();
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::probe
