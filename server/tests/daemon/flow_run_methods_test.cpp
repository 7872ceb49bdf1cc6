#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "server/daemon/quorbel_daemon.hpp"
#include "engine/tests/scenario/engine_fixture.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::ElementsAre;
using ::testing::StartsWith;

class FlowRunMethodTest : public testing::EngineFixture {
 protected:
  DaemonResponse handle(std::optional<FlowRunRequest> payload) {
    QuorbelEngine engine = this->engine();
    DaemonRequest request{.method = "flow_run", .flowRun = std::move(payload), .id = "1"};
    return QuorbelDaemon::handle(request, engine, DaemonPixelPlaces{root / "pixels", root.path(), root.path()});
  }
};

std::vector<std::string> summaries(const FlowTrace& trace) {
  std::vector<std::string> out;
  for (const FlowStepResult& step : trace.steps) out.push_back(step.summary);
  return out;
}

TEST_F(FlowRunMethodTest, ShorthandFlowKeepsTheScenarioStateBetweenSteps) {
  DaemonResponse response = handle(FlowRunRequest{.scenario = "toggling", .actions = {{"toggle:switch"}}});
  ASSERT_TRUE(response.ok) << response.error.value_or("");
  EXPECT_EQ(response.id, "1");
  const FlowTrace& trace = std::get<FlowTrace>(*response.result);
  EXPECT_EQ(trace.name, "mcp-flow");
  EXPECT_EQ(trace.status, FlowStatus::pass);
  ASSERT_EQ(trace.steps.size(), 4u);
  EXPECT_EQ(trace.steps[1].summary, "acted 'toggle' on 'switch'");
  EXPECT_FALSE(trace.steps[1].delta->added.empty());
  // The verify and the diff see the toggled state the act left.
  EXPECT_EQ(trace.steps[3].summary, "diffed +0/-0/~0 nodes");
}

TEST_F(FlowRunMethodTest, RefusalsAndAnUnavailableTraceThatStaysInTheResponse) {
  EXPECT_EQ(handle(std::nullopt).error, "flow_run requires arguments");
  EXPECT_EQ(handle(FlowRunRequest{.specPath = "", .scenario = "", .url = ""}).error,
            "flow_run requires spec_path, spec_json, or scenario/url");
  EXPECT_EQ(handle(FlowRunRequest{.specJSON = R"({"name":"","steps":[]})"}).error,
            "invalid flow_run spec: flow spec 'name' must be non-empty");
  EXPECT_EQ(handle(FlowRunRequest{.scenario = "toggling", .actions = {{"nope"}}}).error,
            "invalid flow_run spec: invalid action 'nope'; expected verify, diff, open:<target>, or "
            "<verb>:<node>[=<text>]");
  EXPECT_THAT(*handle(FlowRunRequest{.specPath = "missing.json"}).error, StartsWith("invalid flow_run spec: "));

  DaemonResponse unavailable = handle(FlowRunRequest{.specJSON = R"({"name":"w","steps":[{"action":"act"}]})"});
  EXPECT_FALSE(unavailable.ok);
  EXPECT_EQ(unavailable.error, "act step requires an open web session");
  EXPECT_FALSE(unavailable.findings.has_value());
  ASSERT_TRUE(unavailable.result.has_value());
  EXPECT_EQ(std::get<FlowTrace>(*unavailable.result).status, FlowStatus::unavailable);
  const std::string wire = foundation::jsonText(unavailable);
  EXPECT_THAT(
      wire,
      StartsWith(
          R"({"error":"act step requires an open web session","id":"1","ok":false,"result":{"flowRun":{"name":"w")"));
}

TEST_F(FlowRunMethodTest, ASpecPathIsReadBelowTheProjectRoot) {
  std::ofstream(root / "flow.json") << R"({"name":"file","scenario":"passing","steps":[{"action":"verify"}]})";
  DaemonResponse response = handle(FlowRunRequest{.specPath = "flow.json"});
  ASSERT_TRUE(response.ok) << response.error.value_or("");
  EXPECT_THAT(summaries(std::get<FlowTrace>(*response.result)), ElementsAre("verified 'passing' (0 findings)"));
}

TEST(FlowRunRequestJson, ReadsAndWritesTheDaemonForm) {
  foundation::JsonDocument document = foundation::parseJson(
      R"({"id":"1","method":"flow_run","flowRun":{"scenario":"s","actions":["a","b"],"url":null,"other":1}})");
  const DaemonRequest request = daemonRequestFromJson(document.root());
  ASSERT_TRUE(request.flowRun.has_value());
  EXPECT_EQ(*request.flowRun, (FlowRunRequest{.scenario = "s", .actions = {{"a", "b"}}}));
  EXPECT_EQ(foundation::jsonText(request),
            R"({"flowRun":{"actions":["a","b"],"scenario":"s"},"id":"1","method":"flow_run"})");
  foundation::JsonDocument empty = foundation::parseJson(R"({"actions":[]})");
  EXPECT_EQ(flowRunRequestFromJson(empty.root()).actions, std::vector<std::string>{});
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
