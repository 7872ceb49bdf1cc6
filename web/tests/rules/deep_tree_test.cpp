// Every walk of the web rules keeps its own stack: a tree far deeper than the
// call stack could recurse through is judged piece by piece.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web/rules/blank_boxes.hpp"
#include "web/rules/offscreen_scopes.hpp"
#include "web/rules/overlap_contexts.hpp"
#include "web/rules/overlap_measurement.hpp"
#include "web/rules/paint_annotation.hpp"
#include "web/rules/web_clipping_rule.hpp"
#include "web/rules/web_excessive_wrap_rule.hpp"
#include "web/rules/web_lint.hpp"
#include "web/tests/rules/web_nodes.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

constexpr int kDepth = 100'000;

// Takes a tree apart from the bottom: the default destructor would recurse once per level.
void dismantle(SemanticNode tree) {
  std::vector<SemanticNode> pending;
  pending.push_back(std::move(tree));
  while (!pending.empty()) {
    SemanticNode node = std::move(pending.back());
    pending.pop_back();
    for (SemanticNode& child : node.children) pending.push_back(std::move(child));
    node.children.clear();
  }
}

// A chain of containers in the main frame ending in a button; ten of those near the button are scroll containers.
SemanticNode chain() {
  SemanticNode node = testing::element("web/leaf", Role::Kind::button, {10, 10, 60, 40}, 4, "button");
  for (int depth = 0; depth < kDepth; ++depth) {
    SemanticNode parent = testing::element("", Role::Kind::container, {0, 0, 390, 844}, 3, "div");
    parent.structuralPath = "c" + std::to_string(depth);
    if (depth % 10 == 0 && depth < 100)
      parent = testing::withRect(testing::withAttributes(parent, {{"web.overflowY", "auto"}}), "web.scrollBounds",
                                 Rect{0, 0, 390, 844});
    parent.children.push_back(std::move(node));
    node = std::move(parent);
  }
  return node;
}

TEST(DeepTreeTest, EveryWebWalkKeepsItsOwnStack) {
  SemanticNode tree = chain();
  LintContext context;
  EXPECT_TRUE(WebClippingRule().evaluate(tree, context).empty());
  dismantle(WebExcessiveWrapRule::judgedTree(tree));
  dismantle(WebLint::kernelPassTree(tree));
  dismantle(WebLint::withBlankBoxesHidden(WebLint::kernelPassTree(tree)));

  WebLint::WorkBudget budget(WebLint::kStandardWorkBudget);
  std::vector<WebLint::OverlapContext> contexts;
  WebLint::collectOverlapContexts(tree, {}, false, budget, contexts, tree);
  EXPECT_EQ(contexts.size(), 10u);
  SemanticNode annotated = WebLint::annotatePaintClips(WebLint::wholeTreeContext(tree));
  EXPECT_TRUE(WebLint::inspectOverlaps(annotated, context, budget).empty());
  dismantle(std::move(annotated));
  contexts.clear();

  WebLint::ScopeList scopes;
  std::size_t document = scopes.lookUpOrCreate("document/main", "main", {0, 0, 390, 844}, {0, 0, 390, 844}, false);
  std::optional<SemanticNode> stays = WebLint::assignToScopes(std::move(tree), document, false, {}, scopes);
  ASSERT_TRUE(stays);
  EXPECT_EQ(scopes.scopes.size(), 11u);
  dismantle(std::move(*stays));
  for (WebLint::Scope& scope : scopes.scopes)
    for (SemanticNode& root : scope.roots) dismantle(std::move(root));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
