#include "server/daemon/quorbel_daemon.hpp"

#include <gtest/gtest.h>

#include "engine/documents/node_lookup.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using foundation::JsonError;

constexpr const char* kNoKnownKey =
    "a result carried none of the documented keys: scenarios, quorbel, tree, step, sweep, findings, pixelRender, "
    "pong, actions, webSessions, query, visualization, witnessAct, webDownload, webEval, surfaceCapture, webHandoff, "
    "liveCapture, liveScript, simulatorDevices, simulatorAct, checkProject, flowRun";

DaemonResult readResult(std::string_view text) {
  foundation::JsonDocument document = foundation::parseJson(text);
  return daemonResultFromJson(document.root());
}

TEST(DaemonRequestTest, MethodAloneReadsWithEveryOtherFieldAbsentAndWritesBackAlone) {
  DaemonRequest request = QuorbelDaemon::decode(R"({"method":"ping"})");
  EXPECT_EQ(request, DaemonRequest{.method = "ping"});
  EXPECT_EQ(QuorbelDaemon::encode(request), "{\"method\":\"ping\"}\n");
}

TEST(DaemonRequestTest, EveryFieldRoundTripsWithKeysSorted) {
  DaemonRequest request{.method = "act",
                        .scenario = "demo/a",
                        .baseline = false,
                        .action = DaemonAction{"setSlider", "volume", std::nullopt, 0.5},
                        .includeTree = true,
                        .nodePath = "root/0",
                        .crossValidate = true,
                        .pixels = false,
                        .runner = "/bin/r",
                        .subject = "s",
                        .act = "click",
                        .denySystemAccess = true,
                        .id = "7"};
  std::string line = QuorbelDaemon::encode(request);
  EXPECT_EQ(line,
            "{\"act\":\"click\",\"action\":{\"kind\":\"setSlider\",\"probe\":\"volume\",\"value\":0.5},"
            "\"baseline\":false,\"crossValidate\":true,\"denySystemAccess\":true,\"id\":\"7\",\"includeTree\":true,"
            "\"method\":\"act\",\"nodePath\":\"root/0\",\"pixels\":false,\"runner\":\"/bin/r\",\"scenario\":\"demo/a\","
            "\"subject\":\"s\"}\n");
  EXPECT_EQ(QuorbelDaemon::decode(line), request);
}

TEST(DaemonRequestTest, NullReadsAsAbsentAndUnknownKeysAreIgnored) {
  DaemonRequest request = QuorbelDaemon::decode(R"({"method":"list","baseline":null,"id":null,"extra":[1]})");
  EXPECT_EQ(request, DaemonRequest{.method = "list"});
}

TEST(DaemonRequestTest, ReadsThatFail) {
  for (const char* text : {
           R"({"id":"1"})",                                // no method
           R"({"method":1})",                              // method not a string
           R"({"method":"verify","baseline":"yes"})",      // Boolean as string
           R"({"method":"verify","id":7})",                // id not a string
           R"({"method":"act","action":{"kind":"tap"}})",  // action without probe
           R"({"method":"act","action":{"kind":"setSlider","probe":"p","value":"1"}})",
           R"([{"method":"ping"}])",  // not an object
           "{\"method\":\"ping\"",    // not JSON
           "{\"id\":\"a\xff\",\"method\":\"ping\"}",  // not UTF-8
       })
    EXPECT_THROW(QuorbelDaemon::decode(text), JsonError) << text;
}

TEST(DaemonResponseTest, LinesAreExact) {
  struct Case {
    DaemonResponse response;
    std::string line;
  };
  Finding finding{"tap-target", Finding::Severity::warning, "ok/button", "too small", std::nullopt};
  Case cases[] = {
      {DaemonResponse{true, "1", Pong{"1.2"}, std::nullopt, std::nullopt},
       "{\"id\":\"1\",\"ok\":true,\"result\":{\"pong\":\"1.2\"}}\n"},
      {DaemonResponse::failure("9", "unknown method 'x'"),
       "{\"error\":\"unknown method 'x'\",\"id\":\"9\",\"ok\":false}\n"},
      {DaemonResponse::failure(std::nullopt, "a/b\nc"), "{\"error\":\"a/b\\nc\",\"ok\":false}\n"},
      {DaemonResponse{true, std::nullopt, ScenarioNames{{"b", "a"}}, std::nullopt, std::nullopt},
       "{\"ok\":true,\"result\":{\"scenarios\":[\"b\",\"a\"]}}\n"},
      {DaemonResponse{true, std::nullopt, ProbeActions{{{"z", {"tap"}}, {"a", {"toggle", "tap"}}}}, std::nullopt,
                      std::nullopt},
       "{\"ok\":true,\"result\":{\"actions\":{\"a\":[\"toggle\",\"tap\"],\"z\":[\"tap\"]}}}\n"},
      {DaemonResponse{true, "w", WebSessionList{{{"shop", 0, "https://example.test/a"}}}, std::nullopt, std::nullopt},
       "{\"id\":\"w\",\"ok\":true,\"result\":{\"webSessions\":[{\"pid\":0,\"profile\":\"shop\",\"url\":"
       "\"https://example.test/a\"}]}}\n"},
      {DaemonResponse{false, "2", std::nullopt, "failed", std::vector<Finding>{finding}},
       "{\"error\":\"failed\",\"findings\":[{\"message\":\"too "
       "small\",\"nodeID\":\"ok/button\",\"rule\":\"tap-target\","
       "\"severity\":\"warning\"}],\"id\":\"2\",\"ok\":false}\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuorbelDaemon::encode(c.response), c.line);
    DaemonResponse back = QuorbelDaemon::decodeResponse(c.line);
    EXPECT_EQ(QuorbelDaemon::encode(back), c.line);
  }
}

TEST(DaemonResponseTest, ATreeResultRoundTrips) {
  SemanticNode tree = quorbelui::testing::box("root", {0, 0, 100, 50}, {quorbelui::testing::button("ok", {1, 2, 44, 44})});
  std::string line = QuorbelDaemon::encode(DaemonResponse{true, std::nullopt, tree, std::nullopt, std::nullopt});
  DaemonResponse back = QuorbelDaemon::decodeResponse(line);
  ASSERT_TRUE(back.result && std::holds_alternative<SemanticNode>(*back.result));
  EXPECT_EQ(std::get<SemanticNode>(*back.result), tree);
}

TEST(DaemonResultTest, TheFirstKnownKeyInReadingOrderDecides) {
  DaemonResult result = readResult(R"({"pong":"1.2","scenarios":["a"]})");
  EXPECT_EQ(daemonResultKey(result), "scenarios");
  result = readResult(R"({"scenarios":["a"],"webSessions":[{"pid":7,"profile":"p","url":"about:blank"}]})");
  ASSERT_EQ(daemonResultKey(result), "webSessions");
  EXPECT_EQ(std::get<WebSessionList>(result).sessions, (std::vector<web::WebSessionInfo>{{"p", 7, "about:blank"}}));
  // A later key never rescues an earlier one of the wrong type.
  for (const char* key :
       {"webSessions", "scenarios", "quorbel", "tree", "step", "sweep", "findings", "pixelRender", "pong"})
    EXPECT_THROW(readResult(std::string("{\"") + key + "\":3,\"actions\":{}}"), JsonError) << key;
}

TEST(DaemonResultTest, NoKnownKeyNamesEveryDocumentedKey) {
  for (const char* text : {R"({})", R"({"pong":null})", R"({"other":1})"}) {
    try {
      readResult(text);
      ADD_FAILURE() << text;
    } catch (const JsonError& error) {
      EXPECT_EQ(error.errorCase(), JsonError::Case::dataCorrupted);
      EXPECT_STREQ(error.what(), kNoKnownKey);
    }
  }
}

TEST(NodeLookupTest, StructuralPathWinsOverIdThenFirstIdInPreOrder) {
  SemanticNode tree = quorbelui::testing::node("root", {quorbelui::testing::node("a"), quorbelui::testing::node("b", {quorbelui::testing::node("a")})});
  tree.structuralPath = "r";
  tree.children[0].structuralPath = "r/0";
  tree.children[1].structuralPath = "a";  // its path is the other node's id
  tree.children[1].children[0].structuralPath = "r/1/0";
  EXPECT_EQ(nodeAtPathOrID("a", tree), &tree.children[1]);
  EXPECT_EQ(nodeAtPathOrID("r/1/0", tree), &tree.children[1].children[0]);
  EXPECT_EQ(nodeAtPathOrID("root", tree), &tree);
  tree.children[1].structuralPath = "r/1";
  EXPECT_EQ(nodeAtPathOrID("a", tree), &tree.children[0]);
  EXPECT_EQ(nodeAtPathOrID("missing", tree), nullptr);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
