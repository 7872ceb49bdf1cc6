#include "web/session/web_recorder.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "web/tests/session/fake_session.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureText;
using testing::FakeSessionRig;
using testing::makeFakeSession;
using testing::SentCommand;

TEST(RecorderWait, ClampsToATenthOfASecondUpToAMinute) {
  const std::vector<std::pair<double, double>> cases{{0, 0.1},   {-4, 0.1}, {NAN, 0.1},
                                                     {2.5, 2.5}, {600, 60}, {INFINITY, 60}};
  for (const auto& [given, waited] : cases) EXPECT_EQ(recorderWait(given), seconds(waited)) << given;
}

TEST(DecodeRecordedEvents, AcceptsOnlyAnArrayOfStrings) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {R"(["click:#a","type:#b\\ c=x"])", {"click:#a", R"(type:#b\ c=x)"}},
      {"[]", {}},
      {R"(["click:#a",3])", {}},
      {R"({"0":"click:#a"})", {}},
      {"not json", {}},
  };
  for (const auto& [json, events] : cases) EXPECT_EQ(decodeRecordedEvents(json), events) << json;
}

struct RecorderRig {
  FakeSessionRig rig;
  std::shared_ptr<WebSession> session = makeFakeSession(rig);
  CDPValue::Object world{{"executionContextId", 7}};
  std::string recorded = R"(["click:[data-testid=\"go\"]","type:#card=4111 hunter2"])";

  RecorderRig() {
    rig.sender->on("Page.getFrameTree", [](const SentCommand&, std::stop_token) {
      return CDPValue::Object{{"frameTree", CDPValue::Object{{"frame", CDPValue::Object{{"id", "MAIN"}}}}}};
    });
    rig.sender->on("Page.createIsolatedWorld", [this](const SentCommand&, std::stop_token) { return world; });
    rig.sender->on("Runtime.evaluate", [this](const SentCommand& command, std::stop_token) {
      const bool reading =
          command.params.at("expression") == CDPValue("JSON.stringify(window.__quorbeluiRecordedEvents || [])");
      return reading ? CDPValue::Object{{"result", CDPValue::Object{{"value", recorded}}}}
                     : CDPValue::Object{{"result", CDPValue::Object{{"value", true}}}};
    });
  }
};

TEST(ObserveRecordedActions, RunsTheRecorderInItsOwnWorldAndCleansWhatItReturns) {
  RecorderRig recorder;
  recorder.session->addSecret("hunter2");
  EXPECT_EQ(observeRecordedActions(*recorder.session, 0, {}),
            (std::vector<std::string>{R"(click:[data-testid="go"])", "type:#card=4111 [REDACTED]"}));

  const std::vector<SentCommand> sent = recorder.rig.sender->sent();
  std::vector<std::string> methods;
  for (const SentCommand& command : sent) {
    methods.push_back(command.method);
    EXPECT_EQ(command.sessionID, "PAGE");
  }
  EXPECT_EQ(methods, (std::vector<std::string>{"Page.getFrameTree", "Page.createIsolatedWorld", "Runtime.evaluate",
                                               "Page.getFrameTree", "Page.createIsolatedWorld", "Runtime.evaluate"}));
  EXPECT_EQ(sent[1].params, (CDPValue::Object{{"frameId", "MAIN"}, {"worldName", "quorbelui-recorder"}}));
  for (const std::size_t evaluation : {2u, 5u}) {
    EXPECT_EQ(sent[evaluation].params.at("contextId"), CDPValue(std::int64_t{7}));
    EXPECT_EQ(sent[evaluation].params.at("returnByValue"), CDPValue(true));
  }
}

TEST(ObserveRecordedActions, ReturnsNothingForAnswersThatAreNotAListAndFailsWithoutAWorld) {
  RecorderRig recorder;
  recorder.recorded = R"("click:#a")";
  EXPECT_TRUE(observeRecordedActions(*recorder.session, 0, {}).empty());

  RecorderRig worldless;
  worldless.world = {{"executionContextId", 7.5}};
  EXPECT_EQ(failureText([&] { observeRecordedActions(*worldless.session, 0, {}); }),
            "invalid CDP response: isolated world has no execution context");
  EXPECT_FALSE(worldless.session->isBusy());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
