#include <chrono>
#include <cmath>

#include <gtest/gtest.h>

#include "kernel/lint/quorbel_json.hpp"
#include "kernel/delta/tree_diff_error.hpp"
#include "platform/foundation/file_io.hpp"

namespace quorbelui {
namespace {

using foundation::JsonError;
using namespace std::chrono;

Finding finding(Finding::Severity severity) { return Finding{"rule", severity, "node", "message", std::nullopt}; }

TEST(QuorbelRecord, ConstructorFloorsTheTimestampAndDerivesTheStatus) {
  Quorbel later("s", {}, system_clock::time_point{} + milliseconds{1700000000900});
  EXPECT_EQ(foundation::formatIso8601(later.timestamp), "2023-11-14T22:13:20Z");
  Quorbel before("s", {}, system_clock::time_point{} - milliseconds{500});
  EXPECT_EQ(foundation::formatIso8601(before.timestamp), "1969-12-31T23:59:59Z");
  EXPECT_EQ(later.schemaVersion, "1.2");

  using S = Finding::Severity;
  EXPECT_EQ(Quorbel::derivedStatus({}), Quorbel::Status::pass);
  EXPECT_EQ(Quorbel::derivedStatus({finding(S::warning)}), Quorbel::Status::pass);
  EXPECT_EQ(Quorbel::derivedStatus({finding(S::warning), finding(S::error)}), Quorbel::Status::fail);
}

TEST(QuorbelRecord, MinimalFormHasExactlyTheRequiredKeys) {
  Quorbel quorbel("s", {Finding{"r", Finding::Severity::warning, "", "m", std::nullopt}},
                  system_clock::time_point{} + seconds{1700000000});
  EXPECT_EQ(writeQuorbel(quorbel),
            R"({"findings":[{"message":"m","nodeID":"","rule":"r","severity":"warning"}],"scenario":"s",)"
            R"("schemaVersion":"1.2","status":"PASS","timestamp":"2023-11-14T22:13:20Z","timing":{}})"
            "\n");
}

TEST(QuorbelRecord, FullFixtureRoundTripsByteForByte) {
  std::string text = foundation::readFile(std::string(QUORBELUI_SOURCE_DIR) + "/kernel/tests/fixtures/quorbel_full.json");
  Quorbel quorbel = readQuorbel(text);
  EXPECT_EQ(quorbel.status, Quorbel::Status::fail);
  ASSERT_TRUE(quorbel.delta);
  EXPECT_EQ(quorbel.delta->summary(), "added 1, removed 1, moved 1, changed 1");
  EXPECT_EQ(writeQuorbel(quorbel, foundation::JsonStyle::pretty), text);
  EXPECT_EQ(readQuorbel(writeQuorbel(quorbel)), quorbel);
}

std::string payload(const std::string& schema, const std::string& timestamp, const std::string& status,
                    const std::string& severity = "warning") {
  return R"({"schemaVersion":")" + schema + R"(","scenario":"s","timestamp":")" + timestamp + R"(","status":")" +
         status + R"(","findings":[{"rule":"r","severity":")" + severity + R"(","nodeID":"","message":"m"}]})";
}

TEST(QuorbelRecord, ReaderChecksInOrderWithExactTexts) {
  struct Case {
    std::string text;
    std::string description;
  } cases[] = {
      {payload("2.0", "2023-11-14T22:13:20Z", "PASS"),
       "payload declares schema '2.0', incompatible with this kernel's '1.2'"},
      {payload("1.2.3", "yesterday", "FAIL"), "payload declares schema '1.2.3', incompatible with this kernel's '1.2'"},
      {payload("v1", "2023-11-14T22:13:20Z", "PASS"), "payload declares schema 'v1', incompatible with this kernel's '1.2'"},
      {payload("1.0", "yesterday", "FAIL"), "expected an ISO-8601 UTC timestamp, got 'yesterday'"},
      {payload("1.2", "2023-11-14T22:13:20Z", "FAIL"), "status 'FAIL' contradicts the findings, which derive 'PASS'"},
      {payload("1.2", "2023-11-14T22:13:20Z", "PASS", "error"),
       "status 'PASS' contradicts the findings, which derive 'FAIL'"},
  };
  for (const Case& c : cases) {
    try {
      readQuorbel(c.text);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const JsonError& e) {
      EXPECT_EQ(e.description(), c.description);
      EXPECT_EQ(e.errorCase(), JsonError::Case::dataCorrupted);
    }
  }
  EXPECT_THROW(readQuorbel(payload("1.2", "2023-11-14T22:13:20Z", "pass")), JsonError);
  EXPECT_THROW(readQuorbel(payload("1.2", "2023-11-14T22:13:20Z", "PASS", "Warning")), JsonError);
  EXPECT_THROW(readQuorbel(R"({"schemaVersion":"1.2","scenario":"s","timestamp":"2023-11-14T22:13:20Z","status":"PASS"})"),
               JsonError);

  Quorbel accepted = readQuorbel(payload("1", "2023-11-14T22:13:20Z", "PASS"));
  EXPECT_EQ(accepted.schemaVersion, "1");
  EXPECT_EQ(accepted.timing, Quorbel::Timing{});
}

TEST(QuorbelRecord, TimingEqualityAndNonFiniteTiming) {
  Quorbel a("s", {}, system_clock::time_point{});
  Quorbel b = a;
  a.timing.evaluateMs = std::nan("");
  b.timing.evaluateMs = std::nan("");
  EXPECT_NE(a, b);
  EXPECT_THROW(writeQuorbel(a), JsonError);
  a.timing.evaluateMs = b.timing.evaluateMs = 2.5;
  EXPECT_EQ(a, b);
}

TEST(NodePath, NavigationAndDescription) {
  NodePath root = NodePath::root();
  EXPECT_EQ(root.description(), "$root");
  EXPECT_EQ(root.leaf(), "$root");
  EXPECT_FALSE(root.parent());
  NodePath list = root.appending("list");
  EXPECT_EQ(list.description(), "$root/list");
  EXPECT_EQ(list.parent(), root);
  NodePath empty;
  EXPECT_EQ(empty.description(), "");
  EXPECT_EQ(empty.leaf(), "");
  EXPECT_NE((NodePath{{"$root", "a"}}), (NodePath{{"$root", "A"}}));
  EXPECT_EQ(std::hash<NodePath>{}(NodePath{{"$root", "a"}}), std::hash<NodePath>{}(NodePath{{"$root", "a"}}));

  for (auto attempt : {+[] { foundation::jsonText(NodePath{}); },
                       +[] { nodePathFromJson(foundation::parseJson("[]").root()); }}) {
    try {
      attempt();
      ADD_FAILURE();
    } catch (const JsonError& e) {
      EXPECT_EQ(e.description(), "node path has no segments");
    }
  }
}

TEST(TreeDelta, JsonFormsAndSummary) {
  AttributeChange change{"text", std::nullopt, AttributeValue("Hi")};
  EXPECT_EQ(foundation::jsonText(change), R"({"after":"Hi","key":"text"})");
  EXPECT_EQ(attributeChangeFromJson(foundation::parseJson(R"({"key":"text","before":null,"after":"Hi"})").root()),
            change);
  EXPECT_EQ(AttributeChange::attributeKey("color.background"), "attributes.color.background");

  TreeDelta empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.summary(), "added 0, removed 0, moved 0, changed 0");
  EXPECT_EQ(foundation::jsonText(empty), R"({"added":[],"changed":[],"moved":[],"removed":[]})");
  EXPECT_THROW(treeDeltaFromJson(foundation::parseJson(R"({"added":[],"removed":[],"changed":[]})").root()), JsonError);

  TreeDelta removalOnly;
  removalOnly.removed.push_back(NodePath::root().appending("a"));
  EXPECT_FALSE(removalOnly.isEmpty());

  TreeDelta twoChanges;
  twoChanges.changed = {NodeChange{NodePath::root().appending("a"), {}}, NodeChange{NodePath::root().appending("b"), {}}};
  TreeDelta swapped = twoChanges;
  std::swap(swapped.changed[0], swapped.changed[1]);
  EXPECT_NE(twoChanges, swapped);

  TreeDelta badMove;
  badMove.moved.push_back(NodeMove{NodePath::root(), Rect{std::nan(""), 0, 1, 1}, Rect{}});
  EXPECT_THROW(foundation::jsonDocument(badMove), JsonError);
}

TEST(TreeDiffError, DescriptionTexts) {
  struct Case {
    TreeDiffError error;
    const char* text;
  } cases[] = {
      {TreeDiffError::pathNotFound(NodePath{{"$root", "a"}}), "no node at path '$root/a'"},
      {TreeDiffError::indexOutOfRange(NodePath::root(), 5), "index 5 out of range under '$root'"},
      {TreeDiffError::conflictingIndex(NodePath{{"$root", "list"}}, 0), "index 0 claimed twice under '$root/list'"},
      {TreeDiffError::indexOutOfRange(NodePath::root(), -1), "index -1 out of range under '$root'"},
      {TreeDiffError::malformedChange("childIndex"), "change key 'childIndex' is unknown or carried a wrong value"},
      {TreeDiffError::rootRemoved(), "delta removed the tree root"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.error.description(), c.text);
  EXPECT_EQ(TreeDiffError::rootRemoved(), TreeDiffError::rootRemoved());
  EXPECT_FALSE(TreeDiffError::indexOutOfRange(NodePath::root(), 1) == TreeDiffError::conflictingIndex(NodePath::root(), 1));
}

}  // namespace
}  // namespace quorbelui
