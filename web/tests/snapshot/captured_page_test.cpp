// Snapshots taken once from headless Chromium (800 x 600 viewport), with
// their inline fragments measured in the page, assemble into golden trees;
// each tree is judged into a golden quorbel and passes the observed-tree judge.

#include <gtest/gtest.h>

#include <set>

#include "kernel/lint/quorbel_json.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/json_reader.hpp"
#include "testing/golden_file.hpp"
#include "web/rules/web_lint.hpp"
#include "web/rules/web_tree_judge.hpp"
#include "web/rules/work_budget.hpp"
#include "web/snapshot/css_geometry.hpp"
#include "web/snapshot/dom_snapshot_assembly.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

const Rect kViewport{0, 0, 800, 600};
constexpr std::string_view kFixtures = "web/tests/snapshot/fixtures/";

SemanticNode capturedTree(const std::string& name) {
  std::string text = quorbelui::testing::readSourceFile(std::string(kFixtures) + name + ".snapshot.json");
  foundation::JsonDocument document = foundation::parseJson(text);
  return DOMSnapshotAssembly::assemble(readCDPObject(document.root(), {}), kViewport, {});
}

const SemanticNode* findNode(const SemanticNode& root, const std::function<bool(const SemanticNode&)>& matches) {
  for (const SemanticNode* node : root.flattened())
    if (matches(*node)) return node;
  return nullptr;
}

bool hasTag(const SemanticNode& node, const char* tag) {
  const AttributeValue* value = node.attribute("web.tag");
  return value && value->stringIf() && *value->stringIf() == tag;
}

TEST(CapturedPage, EachSnapshotGivesItsGoldenTree) {
  for (const char* name : {"wrapped-inline-link", "scroll-container", "same-origin-iframe", "inline-svg"}) {
    SemanticNode tree = capturedTree(name);
    quorbelui::testing::expectGolden(std::string(kFixtures) + name + ".tree.json",
                                     writeSemanticNode(tree, foundation::JsonStyle::pretty));
  }
}

TEST(CapturedPage, TheSnapshotTablesListTheInlineCandidatesThatTheAssemblyMarks) {
  for (const char* name : {"wrapped-inline-link", "scroll-container", "same-origin-iframe", "inline-svg"}) {
    std::string text = quorbelui::testing::readSourceFile(std::string(kFixtures) + name + ".snapshot.json");
    const CDPValue::Object snapshot = readCDPObject(foundation::parseJson(text).root(), {});
    const SemanticNode tree = capturedTree(name);
    std::multiset<std::pair<std::string, double>> marked;
    for (const SemanticNode* node : tree.flattened())
      if (const AttributeValue* flag = node->attribute("web.inlineCandidate"); flag && flag->boolValue() == true)
        marked.emplace(*node->attribute("web.frame")->stringIf(), *node->attribute("web.backendID")->numberValue());
    std::multiset<std::pair<std::string, double>> listed;
    for (const DOMSnapshotAssembly::InlineCandidate& candidate : DOMSnapshotAssembly::inlineCandidates(snapshot))
      listed.emplace(candidate.frame, static_cast<double>(candidate.backendID));
    EXPECT_EQ(listed, marked) << name;
  }
}

// The quorbel without the parts that change from run to run: the time of
// judging and the time it took.
std::string stableQuorbelText(const Quorbel& quorbel) {
  Quorbel stable(quorbel.scenario, quorbel.findings, std::chrono::system_clock::time_point(), quorbel.tree);
  return writeQuorbel(stable, foundation::JsonStyle::pretty);
}

TEST(CapturedPage, EachGoldenTreeIsJudgedIntoItsGoldenQuorbelAlsoFromOutside) {
  for (const char* name : {"wrapped-inline-link", "scroll-container", "same-origin-iframe", "inline-svg"}) {
    SCOPED_TRACE(name);
    const std::string scenario = std::string("web/") + name;
    Quorbel linted = WebLint::run(capturedTree(name), scenario, kViewport, WebLint::kStandardWorkBudget);
    quorbelui::testing::expectGolden(std::string(kFixtures) + name + ".quorbel.json", stableQuorbelText(linted));

    std::string observed = quorbelui::testing::readSourceFile(std::string(kFixtures) + name + ".tree.json");
    Quorbel judged = WebTreeJudge::judge(observed, scenario);
    EXPECT_EQ(judged.findings, linted.findings);
    EXPECT_EQ(judged.tree, linted.tree);
  }
}

TEST(CapturedPage, MeasuredGeometryLandsOnTheRightNodes) {
  SemanticNode link = capturedTree("wrapped-inline-link");
  const SemanticNode* anchor = findNode(link, [](const SemanticNode& n) { return hasTag(n, "a"); });
  ASSERT_NE(anchor, nullptr);
  EXPECT_GE(anchor->attribute("web.inlineFragmentCount")->numberValue(), 2);
  EXPECT_TRUE(rectAttribute("web.inlineFragment1", anchor->attributes));

  SemanticNode scroll = capturedTree("scroll-container");
  const SemanticNode* list = findNode(scroll, [](const SemanticNode& n) { return n.attribute("web.scrollBoundsY"); });
  ASSERT_NE(list, nullptr);
  EXPECT_GT(rectAttribute("web.scrollBounds", list->attributes)->height,
            rectAttribute("web.scrollViewport", list->attributes)->height);

  SemanticNode framed = capturedTree("same-origin-iframe");
  const SemanticNode* owner = findNode(framed, [](const SemanticNode& n) { return hasTag(n, "iframe"); });
  ASSERT_NE(owner, nullptr);
  const SemanticNode* inside = findNode(*owner, [](const SemanticNode& n) { return hasTag(n, "button"); });
  ASSERT_NE(inside, nullptr);
  EXPECT_GE(inside->frame.x, owner->frame.x);
  EXPECT_GE(inside->frame.y, owner->frame.y);
  EXPECT_NE(inside->id.rfind("web/", 0), std::string::npos);

  SemanticNode svg = capturedTree("inline-svg");
  const SemanticNode* image = findNode(svg, [](const SemanticNode& n) { return hasTag(n, "svg"); });
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->attribute("web.inlineNonHTML")->boolValue(), true);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
