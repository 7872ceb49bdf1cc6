#include "flows/running/flow_runner.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/scenario/engine_error.hpp"
#include "kernel/delta/tree_diff.hpp"
#include "testing/tree_builder.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using quorbelui::testing::node;
using quorbelui::testing::withAttribute;
using quorbelui::testing::withStructuralPath;
using quorbelui::testing::withVisibility;
using ::testing::ElementsAre;

Quorbel judgement(std::size_t errors) {
  std::vector<Finding> findings(errors, Finding{"rule", Finding::Severity::error, "n", "m", std::nullopt});
  return Quorbel("s", std::move(findings), std::chrono::system_clock::time_point{});
}

// Scenarios "a" and "b", each a root with one child per act performed on the
// kept host; every call is recorded.
class FakeScenarios final : public FlowScenarios {
 public:
  std::vector<std::string> calls;
  std::size_t verifyErrors = 0;

  SemanticNode open(const std::string& scenario) override {
    record("open " + scenario, scenario);
    kept_ = scenario;
    acts_ = 0;
    return shown();
  }
  probe::StepResult act(const std::string& scenario, const probe::ProbeAction& action) override {
    record("act " + scenario + " " + action.description(), scenario);
    host(scenario);
    SemanticNode before = shown();
    ++acts_;
    SemanticNode after = shown();
    TreeDelta delta = TreeDiff::compute(before, after);
    return probe::StepResult{
        action.probeID(), std::move(before), std::move(after), {}, std::move(delta), judgement(0), 0};
  }
  QuorbelEngine::Hosted::Judged verify(const std::string& scenario) override {
    record("verify " + scenario, scenario);
    host(scenario);
    return {judgement(verifyErrors), shown()};
  }
  SemanticNode tree(const std::string& scenario) override {
    record("tree " + scenario, scenario);
    host(scenario);
    return shown();
  }

 private:
  void record(const std::string& call, const std::string& scenario) {
    calls.push_back(call);
    if (scenario != "a" && scenario != "b") throw EngineError::unknownScenario(scenario, {"a", "b"});
  }
  void host(const std::string& scenario) {
    if (kept_ == scenario) return;
    kept_ = scenario;
    acts_ = 0;
  }
  SemanticNode shown() const {
    SemanticNode root = node("root-" + kept_);
    for (int i = 0; i < acts_; ++i) root.children.push_back(node("c" + std::to_string(i)));
    return root;
  }

  std::string kept_;
  int acts_ = 0;
};

// A page whose renders come from a queue (the last one repeats); records calls.
class FakeWeb final : public WebSessionPort {
 public:
  std::vector<std::string> calls;
  std::deque<SemanticNode> pages{withStructuralPath(
      node("page", {withStructuralPath(
                       withVisibility(withAttribute(node("n7"), "web.id", AttributeValue(std::string("go"))), true),
                       "page/0")}),
      "page")};
  std::optional<web::WebBrowserError> openFailure;

  web::WebSessionInfo open(const std::string& profile, const std::string& url, int width, int height) override {
    calls.push_back("open " + profile + " " + url + " " + std::to_string(width) + "x" + std::to_string(height));
    if (openFailure) throw *openFailure;
    return {profile, 7, url};
  }
  SemanticNode render(const std::string& profile) override {
    calls.push_back("render " + profile);
    SemanticNode page = pages.front();
    if (pages.size() > 1) pages.pop_front();
    return page;
  }
  Quorbel verify(const std::string& profile, const std::optional<std::string>& expectText) override {
    calls.push_back("verify " + profile + " " + expectText.value_or("-"));
    return judgement(1);
  }
  Quorbel act(const std::string& profile, const web::WebAction& action,
              const std::optional<std::string>& expectText) override {
    const auto* click = std::get_if<web::ClickAction>(&action);
    calls.push_back("act " + profile + " " + (click ? click->nodeID : "other") + " " + expectText.value_or("-"));
    return judgement(0);
  }
  void close(const std::string& profile) override { calls.push_back("close " + profile); }

  std::vector<web::WebSessionInfo> list() override { return {}; }
  Quorbel upload(const std::string&, const std::string&, const std::vector<std::string>&,
                 const std::optional<std::string>&) override {
    return judgement(0);
  }
  web::WebDownloadReport download(const std::string&, const std::optional<std::string>&,
                                  const std::optional<std::string>&, const std::optional<std::string>&,
                                  double) override {
    return {};
  }
  web::WebEvalReport evaluate(const std::string&, const std::string&, const std::optional<std::string>&) override {
    return {};
  }
  web::SurfacePixelReport capturePixels(const std::string&, const std::optional<std::string>&,
                                        const std::optional<std::string>&, const std::optional<std::string>&) override {
    return {};
  }
  web::WebHandoffReport handoff(const web::WebHandoffRequest&) override { return {}; }
};

FlowStep stepOf(FlowAction action) { return FlowStep{action, {}, {}, {}, {}, {}, {}}; }

FlowStep actOn(std::optional<std::string> node, std::optional<std::string> verb = std::nullopt) {
  FlowStep step = stepOf(FlowAction::act);
  step.node = std::move(node);
  step.verb = std::move(verb);
  return step;
}

std::vector<std::string> summaries(const FlowTrace& trace) {
  std::vector<std::string> out;
  for (const FlowStepResult& step : trace.steps) out.push_back(step.summary);
  return out;
}

class FlowRunnerTest : public ::testing::Test {
 protected:
  FakeScenarios scenarios;
  FakeWeb web;

  FlowTrace run(FlowSpec spec) { return FlowRunner::run(spec, scenarios, web, "flow-p"); }
};

TEST_F(FlowRunnerTest, ScenarioStepsShareOneHostedScenario) {
  const FlowTrace trace = run({"toggle",
                               "a",
                               "http://never.read/",
                               {stepOf(FlowAction::open), actOn("t", "toggle"), stepOf(FlowAction::verify),
                                stepOf(FlowAction::diff), actOn("t"), stepOf(FlowAction::diff)}});
  EXPECT_EQ(trace.status, FlowStatus::pass);
  EXPECT_THAT(summaries(trace),
              ElementsAre("rendered scenario 'a' (1 nodes)", "acted 'toggle' on 't'", "verified 'a' (0 findings)",
                          "diffed +0/-0/~0 nodes", "acted 'tap' on 't'", "diffed +0/-0/~0 nodes"));
  EXPECT_THAT(trace.structuralDiffSummary, ElementsAre("step 1 (act): +1 -0 ~0", "step 4 (act): +1 -0 ~0"));
  EXPECT_TRUE(trace.steps[3].delta.has_value());
  EXPECT_FALSE(trace.steps[0].delta.has_value());
  EXPECT_TRUE(web.calls.empty());
  for (std::size_t i = 0; i < trace.steps.size(); ++i) EXPECT_EQ(trace.steps[i].index, static_cast<int>(i));
}

TEST_F(FlowRunnerTest, UnavailableScenarioStepsReportTheirFirstProblemAndTheRunGoesOn) {
  scenarios.verifyErrors = 1;
  const FlowTrace trace =
      run({"r", "zz", std::nullopt, {actOn(""), actOn("n", "swipe"), actOn("n", "TAP"), stepOf(FlowAction::verify), [] {
                                       FlowStep s = stepOf(FlowAction::verify);
                                       s.scenario = "a";
                                       return s;
                                     }()}});
  EXPECT_EQ(trace.status, FlowStatus::unavailable);
  EXPECT_THAT(summaries(trace),
              ElementsAre("act step requires 'node'", "step unavailable: unsupported flow act verb 'swipe'",
                          "step unavailable: " + std::string(EngineError::unknownScenario("zz", {"a", "b"}).what()),
                          "step unavailable: " + std::string(EngineError::unknownScenario("zz", {"a", "b"}).what()),
                          "verified 'a' (1 findings)"));
  EXPECT_EQ(trace.steps[4].status, FlowStatus::fail);
  EXPECT_TRUE(trace.steps[4].quorbel.has_value());
  EXPECT_FALSE(trace.steps[0].quorbel.has_value());
}

TEST_F(FlowRunnerTest, WebStepsWorkOnTheRunsSessionAndCloseIt) {
  FlowStep verify = stepOf(FlowAction::verify);
  verify.expectText = "Welcome";
  FlowStep act = actOn("#go");
  act.expectText = "Welcome";
  const FlowTrace trace = run({"w",
                               std::nullopt,
                               "http://127.0.0.1:1/",
                               {actOn("x"), stepOf(FlowAction::diff), stepOf(FlowAction::open), act, actOn("x", "tap"),
                                actOn("x", "Click"), actOn("x", "type"), verify, stepOf(FlowAction::diff)}});
  EXPECT_THAT(summaries(trace),
              ElementsAre("act step requires an open web session", "diff step requires an open web session",
                          "opened 'http://127.0.0.1:1/'", "web act 'click'",
                          "step unavailable: web action must be click, type, credential, key or submit",
                          "step unavailable: web action must be click, type, credential, key or submit",
                          "step unavailable: type requires text; use credential for secrets", "web verify (1 findings)",
                          "web diff +0/-0/~0"));
  EXPECT_THAT(web.calls,
              ElementsAre("open flow-p http://127.0.0.1:1/ 1280x800", "render flow-p", "render flow-p",
                          "act flow-p n7 Welcome", "verify flow-p Welcome", "render flow-p", "close flow-p"));
  EXPECT_EQ(trace.steps[7].status, FlowStatus::fail);
}

TEST_F(FlowRunnerTest, ActsOnEveryTargetFormTheRecorderWrites) {
  // page > [n7 (#go), n8 (id "a b"), n9 (test id x"y), a container span without a node id]
  SemanticNode page = web.pages.front();
  page.children.push_back(withStructuralPath(
      withVisibility(withAttribute(node("n8"), "web.id", AttributeValue(std::string("a b"))), true), "page/1"));
  page.children.push_back(withStructuralPath(
      withVisibility(withAttribute(node("n9"), "web.testID", AttributeValue(std::string("x\"y"))), true), "page/2"));
  page.children.push_back(withStructuralPath(
      withVisibility(withAttribute(node(""), "web.tag", AttributeValue(std::string("span"))), true), "page/3"));
  web.pages = {page};
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"#go", "n7"},      {R"(#a\ b)", "n8"}, {R"([data-testid="x\"y"])", "n9"},
      {"span", "page/3"}, {"n7", "n7"},       {"page/3", "page/3"},
  };
  for (const auto& [target, acted] : cases) {
    web.calls.clear();
    const FlowTrace trace = run({"r", std::nullopt, "http://127.0.0.1:1/", {stepOf(FlowAction::open), actOn(target)}});
    EXPECT_EQ(trace.steps[1].summary, "web act 'click'") << target;
    EXPECT_EQ(web.calls[3], "act flow-p " + acted + " -") << target;
  }
}

TEST_F(FlowRunnerTest, RefusesURLsWithoutSchemeOrWithUserInformation) {
  for (const std::string url : {"", "index.html", "http://user:secret@127.0.0.1/", "://"}) {
    web.calls.clear();
    FlowStep open = stepOf(FlowAction::open);
    open.url = url;
    FlowStep verify = stepOf(FlowAction::verify);
    verify.url = url;
    const FlowTrace trace = run({"u", std::nullopt, "http://valid.example/", {open, verify}});
    EXPECT_THAT(summaries(trace),
                ElementsAre("open step requires a valid URL", "verify step requires an open web session or url"))
        << url;
    EXPECT_TRUE(web.calls.empty()) << url;
  }
}

TEST_F(FlowRunnerTest, AVerifyOpensThePageAndAFailedOpenClosesNothing) {
  FlowTrace opened =
      run({"v", std::nullopt, "http://127.0.0.1:1/", {stepOf(FlowAction::verify), stepOf(FlowAction::diff)}});
  EXPECT_THAT(summaries(opened), ElementsAre("web verify (1 findings)", "web diff +0/-0/~0"));
  EXPECT_EQ(web.calls.back(), "close flow-p");

  web.calls.clear();
  web.openFailure = web::WebBrowserError::invalidWebOperation("no browser");
  FlowTrace failed = run({"v", std::nullopt, "http://127.0.0.1:1/", {stepOf(FlowAction::open)}});
  EXPECT_EQ(failed.steps[0].summary, "step unavailable: " + std::string(web.openFailure->what()));
  EXPECT_THAT(web.calls, ElementsAre("open flow-p http://127.0.0.1:1/ 1280x800"));
}

TEST_F(FlowRunnerTest, TheLastTreeCarriesAcrossTheSwitchFromPageToScenario) {
  FlowStep diff = stepOf(FlowAction::diff);
  diff.scenario = "b";
  const FlowTrace trace =
      run({"switch", std::nullopt, "http://127.0.0.1:1/", {stepOf(FlowAction::open), diff, stepOf(FlowAction::diff)}});
  ASSERT_TRUE(trace.steps[1].delta.has_value());
  EXPECT_NE(trace.steps[1].summary, "diffed +0/-0/~0 nodes");
  EXPECT_EQ(trace.steps[2].summary, "diffed +0/-0/~0 nodes");
  EXPECT_THAT(scenarios.calls, ElementsAre("tree b", "tree b"));
  EXPECT_EQ(web.calls.back(), "close flow-p");
}

TEST_F(FlowRunnerTest, NoStepsIsAPassingEmptyTrace) {
  const FlowTrace trace = run({"empty", std::nullopt, std::nullopt, {}});
  EXPECT_EQ(trace.status, FlowStatus::pass);
  EXPECT_TRUE(trace.steps.empty());
  EXPECT_TRUE(web.calls.empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
