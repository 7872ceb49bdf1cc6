#include "web/session/web_targets.hpp"

#include <gtest/gtest.h>

#include "web/devtools/web_browser_error.hpp"
#include "web/tests/session/fake_session.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureText;

SemanticNode node(std::string id, std::string path, std::vector<SemanticNode> children = {}) {
  SemanticNode n;
  n.id = std::move(id);
  n.structuralPath = std::move(path);
  n.children = std::move(children);
  return n;
}

TEST(ValidateNavigationURL, AcceptsThreeSchemesWithoutCredentials) {
  const std::string refused =
      "web operation unavailable: URL must use http, https, or file without embedded credentials";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"HTTPS://example.test/a", "passes"},   {"http://127.0.0.1:8080/", "passes"},
      {"file:///tmp/page.html", "passes"},    {"ftp://example.test/", refused},
      {"javascript:alert(1)", refused},       {"example.test/page", refused},
      {"http://user@example.test/", refused}, {"http://user:pw@example.test/", refused},
      {"http://@example.test/", refused},     {"http://:pw@example.test/", refused},
  };
  for (const auto& [url, expected] : cases) {
    const std::string& candidate = url;
    EXPECT_EQ(failureText([&] { validateNavigationURL(candidate); }), expected) << url;
  }
}

TEST(ValidateExpectedText, NeedsVisibleTextOfAtMost4096Bytes) {
  const std::string refused = "web operation unavailable: expected text must be nonempty and at most 4096 bytes";
  const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
      {std::nullopt, "passes"},
      {" \n\t ", refused},
      {std::string(4096, 'x'), "passes"},
      {std::string(4097, 'x'), refused},
      {" " + std::string(4095, 'x') + " ", refused},
      {std::string(2048, 'x') + "\u00e9" + std::string(2046, 'x'), "passes"},
  };
  for (const auto& [text, expected] : cases) {
    const std::optional<std::string>& candidate = text;
    EXPECT_EQ(failureText([&] { validateExpectedText(candidate); }), expected) << (text ? text->size() : 0);
  }
}

TEST(ResolveTargetNode, FindsByIdOrPathInPreOrderAndRefusesRootHiddenAndDisabled) {
  SemanticNode hidden = node("web/3", "root/button[1]");
  hidden.isVisible = false;
  SemanticNode disabled = node("web/4", "root/button[2]");
  disabled.attributes.insert_or_assign("web.enabled", AttributeValue(false));
  SemanticNode oddlyEnabled = node("web/5", "root/button[3]");
  oddlyEnabled.attributes.insert_or_assign("web.enabled", AttributeValue("no"));
  // The first child's id is the second child's path: pre-order decides.
  const SemanticNode tree = node("web/root", "root",
                                 {node("root/container[0]", "root/x[0]", {node("web/9", "root/container[0]/y")}),
                                  node("", "root/container[0]"), hidden, disabled, oddlyEnabled});
  EXPECT_EQ(resolveTargetNode(tree, "root/container[0]").structuralPath, "root/x[0]");
  EXPECT_EQ(resolveTargetNode(tree, "root/container[0]/y").id, "web/9");
  EXPECT_EQ(resolveTargetNode(tree, "web/5").id, "web/5");
  const std::string refused = "web operation unavailable: target is missing, hidden, or disabled; render again";
  for (const char* id : {"web/root", "root", "web/3", "web/4", "web/77", ""})
    EXPECT_EQ(failureText([&] { resolveTargetNode(tree, id); }), refused) << id;
}

TEST(BackendNodeID, WantsAPositiveWholeNumber) {
  SemanticNode n;
  n.attributes.insert_or_assign("web.backendID", AttributeValue(42.0));
  EXPECT_EQ(backendNodeID(n), 42);
  for (AttributeValue bad : {AttributeValue(0.0), AttributeValue(-3.0), AttributeValue(42.5), AttributeValue("42"),
                             AttributeValue(9223372036854775808.0)}) {
    n.attributes.insert_or_assign("web.backendID", AttributeValue(bad));
    EXPECT_EQ(failureText([&] { backendNodeID(n); }), "web operation unavailable: target has no browser identity");
  }
  n.attributes.clear();
  EXPECT_EQ(failureText([&] { backendNodeID(n); }), "web operation unavailable: target has no browser identity");
}

TEST(TreeContainsVisibleText, SkipsHiddenNodesButNotTheirChildren) {
  SemanticNode hidden = node("h", "root/a");
  hidden.isVisible = false;
  hidden.text = "only hidden";
  SemanticNode child = node("c", "root/a/b");
  child.text = "child shows";
  hidden.children.push_back(child);
  SemanticNode labelled = node("l", "root/l");
  labelled.attributes.insert_or_assign("accessibilityLabel", AttributeValue("Sign in"));
  const SemanticNode tree = node("r", "root", {hidden, labelled});
  EXPECT_FALSE(treeContainsVisibleText("only hidden", tree));
  EXPECT_TRUE(treeContainsVisibleText("child", tree));
  EXPECT_TRUE(treeContainsVisibleText("Sign", tree));
  EXPECT_FALSE(treeContainsVisibleText("sign", tree));
}

TEST(OutcomeFindings, JudgesAppearedPreheldAndUnassertedOutcomes) {
  EXPECT_TRUE(outcomeFindings("Saved", false, "web/root").empty());

  const std::string longText(100, 'y');
  const std::vector<Finding> preheld = outcomeFindings(longText, true, "web/root");
  ASSERT_EQ(preheld.size(), 1u);
  EXPECT_EQ(preheld[0].rule, "web-expectation-preheld");
  EXPECT_EQ(preheld[0].severity, Finding::Severity::warning);
  EXPECT_EQ(preheld[0].message, "The expected text \"" + std::string(80, 'y') +
                                    "\" was already visible before the input, so observing it afterwards does not "
                                    "prove the input caused it.");
  EXPECT_EQ(preheld[0].suggestion, "Assert text that is absent before the action.");

  const std::vector<Finding> unasserted = outcomeFindings(std::nullopt, false, "web/root");
  ASSERT_EQ(unasserted.size(), 1u);
  EXPECT_EQ(unasserted[0].rule, "web-outcome-unasserted");
  EXPECT_EQ(unasserted[0].severity, Finding::Severity::error);
  EXPECT_EQ(unasserted[0].nodeID, "web/root");
  EXPECT_EQ(unasserted[0].message,
            "Outcome not verified: input was delivered and the page observed over a 200 ms settle window (3 identical "
            "captures), but no expected task outcome was asserted; a later change would not be seen.");
  EXPECT_EQ(unasserted[0].suggestion, "Provide expectText to verify the application's resulting state.");
}

TEST(SnapshotFrameIDs, CollectsNamedFramesAndSkipsBrokenEntries) {
  const CDPValue::Object snapshot{
      {"strings", CDPValue::Array{"main", "child", 7}},
      {"documents", CDPValue::Array{CDPValue::Object{{"frameId", 0}}, CDPValue::Object{{"frameId", 1}},
                                    CDPValue::Object{{"frameId", 0}}, CDPValue::Object{{"frameId", 3}},
                                    CDPValue::Object{{"frameId", 2}}, CDPValue::Object{{"frameId", 1.0}},
                                    CDPValue::Object{{"frameId", -1}}, CDPValue("not a document")}},
  };
  EXPECT_EQ(snapshotFrameIDs(snapshot), (std::set<std::string>{"child", "main"}));
  EXPECT_TRUE(snapshotFrameIDs({{"strings", CDPValue::Array{"main"}}}).empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
