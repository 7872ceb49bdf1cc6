#include "project/checks/project_check_judge.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "project/checks/project_check_runtime.hpp"
#include "runtime/environment/live_runtime_failure.hpp"
#include "simulator/control/simulator_failure.hpp"
#include "testing/json_inspection.hpp"
#include "project/tests/reports/report_fixtures.hpp"
#include "simulator/tests/control/sim_standin_scratch.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "platform/foundation/json.hpp"
#include "testing/golden_file.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
namespace Runtime = ProjectCheckRuntime;
using Check = ProjectChecks::Check;

void writeScript(const fs::path& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body;
  fs::permissions(path, fs::perms::owner_all);
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A web runner that notes its arguments, folder and environment, then prints a tree and exits with `code`.
struct WebRunner {
  quorbelui::testing::TemporaryFolder root{"quorbelui-judge"};
  explicit WebRunner(const std::string& fixture, int code = 0) {
    fs::create_directories(root / "bin");
    writeScript(root / "bin/runner",
                "printf '%s\\n' \"$@\" > \"" + (root / "argv.txt").string() + "\"\n" +  //
                    "pwd > \"" + (root / "cwd.txt").string() + "\"\n" +                 //
                    "env > \"" + (root / "env.txt").string() + "\"\n" +                 //
                    "cat \"" + quorbelui::testing::sourcePath("cli/tests/fixtures/web/" + fixture).string() +
                    "\"\nexit " + std::to_string(code) + "\n");
  }
};

CheckKindServices refusingServices() {
  CheckKindServices services;
  auto refuse = [](auto&&...) -> Quorbel { throw std::logic_error("not this owner"); };
  services.webRunner = refuse;
  services.webPage = refuse;
  services.liveVerify = [](auto&&...) -> LiveResult { throw std::logic_error("not this owner"); };
  services.runChild = [](auto&&...) -> BoundedCommand::Result { throw std::logic_error("not this owner"); };
  services.declaredRunner = [](const fs::path&) { return std::optional<fs::path>("/project/runner"); };
  services.simulator = [](auto&&...) -> Quorbel { throw std::logic_error("not this owner"); };
  return services;
}

Quorbel judged(const Check& check, const CheckKindServices& services, double timeout = Runtime::runnerTimeLimit,
               const std::string& sandbox = "/usr/bin/bwrap") {
  return Runtime::judge(check, 3, "/project", "/opt/quorbelui", services, timeout, sandbox);
}

Check checkFrom(const std::string& json) { return testing::readText(json, projectCheckFromJson); }

bool isUnavailable(const std::function<void()>& call) {
  try {
    call();
  } catch (const LiveRuntimeFailure& failure) {
    return failure.errorCase() == LiveRuntimeFailure::Case::unavailable;
  }
  return false;
}

TEST(WebRunnerJudging, StartsTheRunnerWithRenderAndTheSubjectInTheRootWithoutTheDelegationMark) {
  WebRunner runner("clean.json");
  ::setenv("QUORBELUI_PROJECT_RUNNER_DELEGATED", "1", 1);
  Quorbel quorbel = Runtime::judgeWebRunner("bin/../bin/runner", " Home ", runner.root.path());
  ::unsetenv("QUORBELUI_PROJECT_RUNNER_DELEGATED");
  EXPECT_EQ(quorbel.scenario, " Home ");
  EXPECT_EQ(quorbel.status, Quorbel::Status::pass);
  EXPECT_EQ(fileText(runner.root / "argv.txt"), "render\n Home \n");
  EXPECT_EQ(fileText(runner.root / "cwd.txt"), fs::canonical(runner.root.path()).string() + "\n");
  EXPECT_EQ(fileText(runner.root / "env.txt").find("QUORBELUI_PROJECT_RUNNER_DELEGATED"), std::string::npos);
}

TEST(WebRunnerJudging, UnboundedInputsStartNothingAndAFailingExitIsUnavailable) {
  WebRunner runner("clean.json");
  for (const auto& [program, subject] :
       std::vector<std::pair<std::string, std::string>>{{"   ", "Home"},
                                                        {"bin/runner", ""},
                                                        {"bin/runner", std::string(4097, 's')},
                                                        {std::string("bin/run\0ner", 11), "Home"}}) {
    try {
      Runtime::judgeWebRunner(program, subject, runner.root.path());
      ADD_FAILURE() << "accepted " << program;
    } catch (const LiveRuntimeFailure& failure) {
      EXPECT_EQ(std::string(failure.what()), "web runner requires bounded runner and subject");
    }
  }
  EXPECT_FALSE(fs::exists(runner.root / "argv.txt"));

  WebRunner failing("clean.json", 1);
  EXPECT_TRUE(isUnavailable([&] { Runtime::judgeWebRunner("bin/runner", "Home", failing.root.path()); }));
}

TEST(CheckKinds, WebChecksChooseRunnerOrPageAndFillThePageRequest) {
  CheckKindServices services = refusingServices();
  std::vector<std::string> calls;
  std::optional<WebPageCheck> page;
  services.webRunner = [&](const std::string& program, const std::string& subject, const fs::path& root,
                           std::stop_token) {
    calls.push_back(program + " " + subject + " " + root.string());
    return testing::quorbel({}, subject);
  };
  services.webPage = [&](const WebPageCheck& asked, std::stop_token) {
    page = asked;
    return testing::quorbel({}, "page");
  };
  judged(checkFrom(R"({"name": "r", "kind": "web", "url": "http://x/", "runner": "bin/r", "subject": "Home"})"),
         services);
  EXPECT_EQ(calls, (std::vector<std::string>{"bin/r Home /project"}));

  judged(
      checkFrom(
          R"({"name": "p", "kind": "web", "url": "http://127.0.0.1:8/a", "runner": "bin/r", "colorScheme": "Dark"})"),
      services);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->url, "http://127.0.0.1:8/a");
  EXPECT_EQ(page->width, 1280);
  EXPECT_EQ(page->height, 800);
  EXPECT_EQ(page->colorScheme, "dark");
  EXPECT_EQ(page->reducedMotion, std::nullopt);
  ASSERT_EQ(page->profile.size(), std::string("check-").size() + 36 + 2);
  EXPECT_TRUE(page->profile.starts_with("check-"));
  EXPECT_TRUE(page->profile.ends_with("-3"));
  EXPECT_EQ(page->profile, foundation::toLowerCase(page->profile));
  std::string first = page->profile;
  judged(checkFrom(R"({"name": "p", "kind": "web", "url": "http://x/", "width": 390, "height": 844})"), services);
  EXPECT_NE(page->profile, first);
  EXPECT_EQ(page->width, 390);

  for (const Check& check : {checkFrom(R"({"name": "u", "kind": "web"})"),
                             checkFrom(R"({"name": "u", "kind": "web", "url": "http://[bad"})"),
                             checkFrom(R"({"name": "k", "kind": "Web", "url": "http://x/"})"),
                             checkFrom(R"({"name": "l", "kind": "live"})")}) {
    EXPECT_TRUE(isUnavailable([&] { judged(check, services); })) << check.kind;
  }
}

TEST(CheckKinds, LiveChecksAskForTheFirstWindowWithinFiveSeconds) {
  CheckKindServices services = refusingServices();
  std::optional<LiveRequest> asked;
  services.liveVerify = [&](const LiveRequest& request, std::stop_token) -> LiveResult {
    asked = request;
    if (request.pid == 7) return testing::quorbel({}, "live");
    return SemanticNode{};
  };
  EXPECT_EQ(judged(checkFrom(R"({"name": "a", "kind": "live", "pid": 7, "expectText": "Ready"})"), services).scenario,
            "live");
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->surface, "window:0");
  EXPECT_EQ(asked->timeout, 5);
  EXPECT_EQ(asked->expectText, "Ready");
  EXPECT_TRUE(isUnavailable([&] { judged(checkFrom(R"({"name": "b", "kind": "live", "pid": 8})"), services); }));
}

TEST(CheckKinds, ScenarioChecksTrustTheChildOnlyWhenExitAndQuorbelAgree) {
  struct Case {
    std::optional<std::string> colorScheme;
    int code;
    std::string output;
    std::optional<std::string> scenario;  // the judged quorbel's, or none for unavailable
  };
  const std::string passing = foundation::jsonText(testing::quorbel({}, "Home"));
  const std::string failing = foundation::jsonText(testing::quorbel({testing::error("r", "n", "m")}, "Home"));
  const std::string other = foundation::jsonText(testing::quorbel({}, "Other"));
  const std::string sweep =
      R"({"scenario":"Home","grid":"","cells":[{"variant":"light","status":"PASS","findings":[]}]})";
  const std::string unmeasured = R"({"scenario":"Home","grid":"","cells":[{"variant":"light","findings":[]}]})";
  std::vector<Case> cases{
      {std::nullopt, 0, passing, "Home"},       {std::nullopt, 1, failing, "Home"},
      {std::nullopt, 1, passing, std::nullopt}, {std::nullopt, 2, failing, std::nullopt},
      {std::nullopt, 0, other, std::nullopt},   {"Light", 0, sweep, "Home@light"},
      {"Light", 1, sweep, std::nullopt},        {"Light", 0, unmeasured, std::nullopt},
  };
  for (const Case& c : cases) {
    CheckKindServices services = refusingServices();
    std::optional<BoundedCommand::Request> started;
    services.runChild = [&](const BoundedCommand::Request& request, std::stop_token) {
      started = request;
      return BoundedCommand::Result{c.code, c.output, ""};
    };
    Check check = checkFrom(R"({"name": "s", "kind": "scenario", "scenario": "Home"})");
    check.colorScheme = c.colorScheme;
    if (c.scenario) {
      EXPECT_EQ(judged(check, services).scenario, *c.scenario);
    } else {
      EXPECT_TRUE(isUnavailable([&] { judged(check, services); })) << c.code << " " << c.output;
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(started->executable, "/opt/quorbelui");
    EXPECT_EQ(started->directory, "/project");
    EXPECT_EQ(started->timeLimit, 330);
    EXPECT_FALSE(started->captureStandardError);
    const std::vector<std::string> expected =
        c.colorScheme ? std::vector<std::string>{"sweep", "Home", "--color-schemes", "light"}
                      : std::vector<std::string>{"verify", "Home"};
    EXPECT_EQ(started->arguments, expected);
  }
  CheckKindServices undeclared = refusingServices();
  undeclared.declaredRunner = [](const fs::path&) { return std::optional<fs::path>(); };
  EXPECT_TRUE(isUnavailable(
      [&] { judged(checkFrom(R"({"name": "s", "kind": "scenario", "scenario": "Home"})"), undeclared); }));
}

TEST(CheckKinds, AppKitChecksRunTheRunnerWithTheirSettingsAndExplainWhatTheDeclarerCanMend) {
  CheckKindServices services = refusingServices();
  std::optional<BoundedCommand::Request> started;
  services.runChild = [&](const BoundedCommand::Request& request, std::stop_token) {
    started = request;
    return BoundedCommand::Result{0, quorbelui::testing::readSourceFile("cli/tests/fixtures/clean.json"), ""};
  };
  Check check = checkFrom(
      R"({"name": "a", "kind": "appkit", "runner": "runners/../Runner", "subject": "Card", "colorScheme": "Dark",
          "reducedMotion": false})");
  Quorbel quorbel = judged(check, services);
  EXPECT_EQ(quorbel.scenario, "Card");
  ASSERT_TRUE(started);
  EXPECT_EQ(started->executable, "/project/Runner");
  EXPECT_EQ(started->arguments, (std::vector<std::string>{"render", "Card"}));
  EXPECT_EQ(started->environment,
            (std::map<std::string, std::string>{{"QUORBELUI_APPEARANCE", "dark"}, {"QUORBELUI_REDUCE_MOTION", "0"}}));

  services.runChild = [](const BoundedCommand::Request&, std::stop_token) -> BoundedCommand::Result {
    throw BoundedCommand::Failure::timeout("/project/R", 0.3);
  };
  try {
    judged(checkFrom(R"({"name": "a", "kind": "appkit", "runner": "R", "subject": "Card"})"), services, 0.3);
    ADD_FAILURE();
  } catch (const Runtime::Explained& explained) {
    EXPECT_EQ(std::string(explained.what()),
              "runner timeout after 0.3 s: the subject may be waiting on a Keychain or network prompt; add "
              "\"denySystemAccess\": true to this check in .quorbelui/checks.json");
  }
  try {
    judged(checkFrom(R"({"name": "a", "kind": "appkit", "runner": "R", "subject": "Card", "denySystemAccess": true})"),
           services, 330, "/nonexistent/sandbox");
    ADD_FAILURE();
  } catch (const Runtime::Explained& explained) {
    EXPECT_TRUE(std::string(explained.what()).starts_with("--deny-system-access needs /nonexistent/sandbox"));
  }
  EXPECT_THROW(judged(checkFrom(R"({"name": "a", "kind": "appkit", "runner": "R", "subject": "Card"})"), services, 0),
               BoundedCommand::Failure);
  services.runChild = [](const BoundedCommand::Request&, std::stop_token) {
    return BoundedCommand::Result{1, quorbelui::testing::readSourceFile("cli/tests/fixtures/clean.json"), ""};
  };
  EXPECT_TRUE(isUnavailable(
      [&] { judged(checkFrom(R"({"name": "a", "kind": "appkit", "runner": "R", "subject": "C"})"), services); }));
  EXPECT_TRUE(isUnavailable(
      [&] { judged(checkFrom(R"({"name": "a", "kind": "appkit", "runner": "", "subject": "C"})"), services); }));
}

TEST(CheckKinds, SimulatorChecksReadTheirSettingsBeforeTheSimulatorIsAsked) {
  CheckKindServices services = refusingServices();
  std::optional<SimulatorCheck> asked;
  services.simulator = [&](const SimulatorCheck& check, const fs::path&, std::stop_token) -> Quorbel {
    asked = check;
    throw std::logic_error("asked");
  };
  for (const auto& [json, failure] : std::vector<std::pair<std::string, SimulatorRuntime::Failure::Case>>{
           {R"({"name": "s", "kind": "simulator", "colorScheme": "Dim"})",
            SimulatorRuntime::Failure::Case::invalidAppearance},
           {R"({"name": "s", "kind": "simulator", "contentSize": "huge", "colorScheme": "dark"})",
            SimulatorRuntime::Failure::Case::invalidContentSize}}) {
    try {
      judged(checkFrom(json), services);
      ADD_FAILURE() << json;
    } catch (const SimulatorRuntime::Failure& thrown) {
      EXPECT_EQ(thrown.errorCase(), failure) << json;
    }
  }
  EXPECT_FALSE(asked);

  EXPECT_THROW(judged(checkFrom(R"({"name": "s", "kind": "simulator", "device": "iPad", "bundleId": "b.c",)"
                                R"( "contentSize": "large", "colorScheme": "DARK", "expectText": "Hi"})"),
                      services),
               std::logic_error);
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->device, "iPad");
  EXPECT_EQ(asked->bundleId, "b.c");
  EXPECT_EQ(asked->appearance, SimulatorAppearance::dark);
  EXPECT_EQ(asked->contentSize, SimulatorContentSize::large);
  EXPECT_EQ(asked->expectText, "Hi");
}

TEST(CheckKinds, ASimulatorCheckRendersTheBootedSimulatorThroughTheNamedToolAndJudgesIt) {
  testing::SimStandinScratch standin;
  const char* saved = std::getenv("QUORBELUI_XCRUN");
  const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
  ::setenv("QUORBELUI_XCRUN", testing::simStandinProgram().c_str(), 1);

  SimulatorCheck check;
  check.bundleId = "dev.quorbelui.sim.settings";
  check.expectText = "Settings";
  const Quorbel judgedScreen = judgeSimulator(check, standin.folder());
  EXPECT_EQ(judgedScreen.status, Quorbel::Status::pass);
  check.expectText = "settings";
  const Quorbel missed = judgeSimulator(check, standin.folder());
  EXPECT_EQ(missed.status, Quorbel::Status::fail);
  ASSERT_FALSE(missed.findings.empty());
  EXPECT_EQ(missed.findings.back().rule, "simulator-expectation");

  ::setenv("QUORBELUI_XCRUN", "relative/xcrun", 1);
  EXPECT_THROW(judgeSimulator(check, standin.folder()), SimulatorRuntime::Failure);
  if (previous)
    ::setenv("QUORBELUI_XCRUN", previous->c_str(), 1);
  else
    ::unsetenv("QUORBELUI_XCRUN");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
