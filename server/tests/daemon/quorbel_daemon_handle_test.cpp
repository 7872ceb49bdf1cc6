#include <gtest/gtest.h>

#include "server/daemon/quorbel_daemon.hpp"
#include "engine/tests/scenario/engine_fixture.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

class DispatcherTest : public testing::EngineFixture {
 protected:
  std::string line(const DaemonRequest& request) {
    QuorbelEngine engine = this->engine();
    return QuorbelDaemon::encode(QuorbelDaemon::handle(request, engine));
  }
};

TEST_F(DispatcherTest, RefusalsWithAndWithoutId) {
  struct Case {
    DaemonRequest request;
    std::string error;
  };
  Case cases[] = {
      {{.method = "render"}, "method 'render' requires a scenario"},
      {{.method = "verify"}, "method 'verify' requires a scenario"},
      {{.method = "focus", .scenario = "passing"}, "method 'focus' requires a nodePath"},
      {{.method = "focus", .scenario = "passing", .nodePath = ""}, "method 'focus' requires a nodePath"},
      {{.method = "act", .scenario = "toggling"}, "method 'act' requires an action"},
      {{.method = "act", .scenario = "toggling", .action = DaemonAction{"Tap", "p", std::nullopt, std::nullopt}},
       "unknown action 'Tap' \u2014 expected one of: tap, toggle, setText, setSlider"},
      {{.method = "act", .scenario = "toggling", .action = DaemonAction{"setSlider", "p", "ignored", std::nullopt}},
       "action 'setSlider' requires a 'value' argument"},
      {{.method = "act", .scenario = "toggling", .action = DaemonAction{"setText", "p", std::nullopt, 1.0}},
       "action 'setText' requires a 'text' argument"},
      {{.method = "sweep"}, "method 'sweep' requires a scenario"},
      {{.method = "web_open", .scenario = "passing"}, "web operation requires arguments"},
      {{.method = "Ping", .scenario = "passing"}, "unknown method 'Ping'"},
  };
  for (const Case& c : cases) {
    foundation::JsonWriter text;
    text.string(c.error);
    std::string quoted = text.take();
    EXPECT_EQ(line(c.request), "{\"error\":" + quoted + ",\"ok\":false}\n");
    DaemonRequest withId = c.request;
    withId.id = "42";
    EXPECT_EQ(line(withId), "{\"error\":" + quoted + ",\"id\":\"42\",\"ok\":false}\n");
  }
}

TEST_F(DispatcherTest, PingAndListAnswerWithOrWithoutAScenario) {
  EXPECT_EQ(line({.method = "ping", .id = "1"}), "{\"id\":\"1\",\"ok\":true,\"result\":{\"pong\":\"1.2\"}}\n");
  EXPECT_EQ(line({.method = "ping", .scenario = "passing"}), "{\"ok\":true,\"result\":{\"pong\":\"1.2\"}}\n");
  QuorbelEngine engine = this->engine();
  DaemonResponse listed = QuorbelDaemon::handle({.method = "list"}, engine);
  ASSERT_TRUE(listed.ok);
  EXPECT_EQ(std::get<ScenarioNames>(*listed.result).names, engine.scenarioNames());
  QuorbelEngine empty = engineOver(probe::ScenarioRegistry({}));
  EXPECT_EQ(QuorbelDaemon::encode(QuorbelDaemon::handle({.method = "list"}, empty)),
            "{\"ok\":true,\"result\":{\"scenarios\":[]}}\n");
}

TEST_F(DispatcherTest, ScenarioMethodsAnswerThroughTheEngine) {
  QuorbelEngine engine = this->engine();
  DaemonResponse failing = QuorbelDaemon::handle({.method = "verify", .scenario = "failing", .id = "v"}, engine);
  ASSERT_TRUE(failing.ok) << failing.error.value_or("");
  EXPECT_EQ(std::get<Quorbel>(*failing.result).status, Quorbel::Status::fail);

  DaemonResponse unknown = QuorbelDaemon::handle({.method = "render", .scenario = "nothing"}, engine);
  EXPECT_FALSE(unknown.ok);
  EXPECT_FALSE(unknown.error.value_or("").empty());

  DaemonResponse missing =
      QuorbelDaemon::handle({.method = "focus", .scenario = "passing", .nodePath = "no/such"}, engine);
  EXPECT_EQ(missing.error,
            "no node at 'no/such' in scenario 'passing' \u2014 a path is a structuralPath or a probe id, "
            "as published by render and cited by every finding");

  DaemonResponse rendered = QuorbelDaemon::handle({.method = "render", .scenario = "passing"}, engine);
  ASSERT_TRUE(rendered.ok) << rendered.error.value_or("");
  const SemanticNode& tree = std::get<SemanticNode>(*rendered.result);
  ASSERT_FALSE(tree.children.empty());
  DaemonResponse focused = QuorbelDaemon::handle(
      {.method = "focus", .scenario = "passing", .nodePath = tree.children[0].structuralPath}, engine);
  ASSERT_TRUE(focused.ok) << focused.error.value_or("");
  EXPECT_EQ(std::get<SemanticNode>(*focused.result), tree.children[0]);

  DaemonResponse acted = QuorbelDaemon::handle(
      {.method = "act", .scenario = "toggling", .action = DaemonAction{"toggle", "switch", std::nullopt, std::nullopt}},
      engine);
  ASSERT_TRUE(acted.ok) << acted.error.value_or("");
  EXPECT_EQ(std::get<StepResultWire>(*acted.result).probe, "switch");

  DaemonResponse swept = QuorbelDaemon::handle({.method = "sweep", .scenario = "passing"}, engine);
  ASSERT_TRUE(swept.ok) << swept.error.value_or("");
  EXPECT_EQ(std::get<SweepReportWire>(*swept.result).cells.size(), 1u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
