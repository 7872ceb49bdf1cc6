#include "flows/recording/flow_recorder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flows/recording/flow_live_recording.hpp"
#include "runtime/output/validation_error.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

FlowStep stepOf(FlowAction action) { return FlowStep{action, {}, {}, {}, {}, {}, {}}; }

FlowStep act(std::string verb, std::string node, std::optional<std::string> text = std::nullopt) {
  return FlowStep{FlowAction::act, {}, {}, std::move(node), std::move(verb), std::move(text), {}};
}

FlowStep openURL(std::string url) {
  FlowStep step = stepOf(FlowAction::open);
  step.url = std::move(url);
  return step;
}

FlowStep openScenario(std::string scenario) {
  FlowStep step = stepOf(FlowAction::open);
  step.scenario = std::move(scenario);
  return step;
}

std::string refusalOf(const std::string& action) {
  try {
    FlowRecorder::parseAction(action);
  } catch (const ValidationError& error) {
    return error.what();
  }
  return "accepted";
}

TEST(FlowRecorderParseAction, ReadsEveryForm) {
  const std::vector<std::pair<std::string, FlowStep>> cases{
      {" verify\n", stepOf(FlowAction::verify)},
      {"diff", stepOf(FlowAction::diff)},
      {"verify:x", act("verify", "x")},
      {"open:  settings ", openScenario("settings")},
      {"open:http://127.0.0.1:8/a=b", openURL("http://127.0.0.1:8/a=b")},
      {"open :x", act("open", "x")},
      {"Open:x", act("Open", "x")},
      {" tap : save ", act("tap", "save")},
      {"type:email= a=b", act("type", "email", " a=b")},
      {"type:email=", act("type", "email", "")},
      {"tap:a:b", act("tap", "a:b")},
      {"type:input[name=q]=hello", act("type", "input[name=q]", "hello")},
      {"click:#go", act("click", "#go")},
  };
  for (const auto& [action, step] : cases) EXPECT_EQ(FlowRecorder::parseAction(action), step) << action;
}

TEST(FlowRecorderParseAction, RefusesWithItsMessages) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"  \n", "recorded action cannot be empty"},
      {"open:  ", "open action requires a target URL or scenario"},
      {"VERIFY", "invalid action 'VERIFY'; expected verify, diff, open:<target>, or <verb>:<node>[=<text>]"},
      {":x", "invalid action ':x'; expected <verb>:<node>[=<text>]"},
      {"tap:", "invalid action 'tap:'; expected <verb>:<node>[=<text>]"},
      {"type: =x", "invalid action 'type: =x'; node cannot be empty"},
  };
  for (const auto& [action, message] : cases) EXPECT_EQ(refusalOf(action), message) << action;
}

TEST(FlowRecorderBuildSpec, OpensAndClosesTheFlow) {
  const auto verifyWith = [](std::optional<std::string> text) {
    FlowStep step = stepOf(FlowAction::verify);
    step.expectText = std::move(text);
    return step;
  };
  EXPECT_EQ(FlowRecorder::buildSpec(" n ", std::nullopt, std::nullopt, {}, std::nullopt),
            (FlowSpec{"n", std::nullopt, std::nullopt, {stepOf(FlowAction::verify), stepOf(FlowAction::diff)}}));
  // A flow the URL opens names no scenario.
  EXPECT_EQ(FlowRecorder::buildSpec("n", "s", "http://h/", {"click:#go"}, "Welcome"),
            (FlowSpec{"n",
                      std::nullopt,
                      "http://h/",
                      {openURL("http://h/"), act("click", "#go"), verifyWith("Welcome"), stepOf(FlowAction::diff)}}));
  EXPECT_EQ(FlowRecorder::buildSpec("n", "s", "", {"verify"}, "ignored"),
            (FlowSpec{"n", "s", "", {openScenario("s"), stepOf(FlowAction::verify), stepOf(FlowAction::diff)}}));
  EXPECT_EQ(FlowRecorder::buildSpec("n", std::nullopt, " ", {"diff"}, std::nullopt),
            (FlowSpec{"n", std::nullopt, " ", {openURL(" "), stepOf(FlowAction::diff)}}));
  try {
    FlowRecorder::buildSpec("  ", std::nullopt, std::nullopt, {"bad"}, std::nullopt);
    ADD_FAILURE();
  } catch (const ValidationError& error) {
    EXPECT_STREQ(error.what(), "flow name must be non-empty");
  }
  EXPECT_THROW(FlowRecorder::buildSpec("n", std::nullopt, std::nullopt, {"verify", "bad"}, std::nullopt),
               ValidationError);
}

TEST(FlowRecorderDefaultOutputPath, SlugsTheName) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"My Flow!", "my-flow.json"},  {"a / b  c", "a-b-c.json"},
      {"\u00e9t\u00e9", "t.json"},   {"\u65e5\u672c", "recorded-flow.json"},
      {"---", "recorded-flow.json"}, {"", "recorded-flow.json"},
      {"a - b", "a---b.json"},       {"_x.y_", "_x.y_.json"},
      {"CHECKOUT", "checkout.json"},
  };
  for (const auto& [name, file] : cases)
    EXPECT_EQ(FlowRecorder::defaultOutputPath(name, "/p"), std::filesystem::path("/p/.quorbelui/flows") / file) << name;
}

TEST(FlowRecorderLive, FindsTheFirstApplicationByNameThenIdAndBoundsTheWindow) {
  const std::vector<FlowRecorder::RunningApplication> running{
      {10, "Notes", "dev.example.notes"}, {11, "notes", "dev.example.other"}, {12, "Mail", "dev.example.NOTES"}};
  const auto pidOf = [&](const std::string& text) {
    std::optional<FlowRecorder::RunningApplication> app = FlowRecorder::findApplication(running, text);
    return app ? app->pid : -1;
  };
  EXPECT_EQ(pidOf("NOTES"), 10);
  EXPECT_EQ(pidOf("dev.example.notes"), 10);
  EXPECT_EQ(pidOf("DEV.EXAMPLE.OTHER"), 11);
  EXPECT_EQ(pidOf("mail"), 12);
  EXPECT_EQ(pidOf("nope"), -1);
  EXPECT_EQ(FlowRecorder::observationWindow(0), 0.1);
  EXPECT_EQ(FlowRecorder::observationWindow(600), 60);
  EXPECT_EQ(FlowRecorder::observationWindow(2.5), 2.5);
}

TEST(FlowRecorderLive, AURLIsQuotedWithoutItsCredentials) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://user:pw@host/", "http://[REDACTED]@host/"},
      {"http://user:p@ss@host:80/a@b?c=@#@", "http://[REDACTED]@host:80/a@b?c=@#@"},
      {"user:pw@host", "[REDACTED]@host"},
      {"http://host/a@b", "http://host/a@b"},
      {"not a url", "not a url"},
  };
  for (const auto& [url, quoted] : cases) EXPECT_EQ(FlowRecorder::urlForMessage(url), quoted) << url;
  try {
    FlowRecorder::recordLive("r", "http://user:pw@host/", std::nullopt, 0, {}, std::nullopt, {});
    FAIL() << "an invalid URL was recorded";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "invalid URL 'http://[REDACTED]@host/'");
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
