// The inspect, capture, live judge and live sweep commands over scripted live services.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/output/command_runner.hpp"
#include "runtime/output/quorbel_output.hpp"
#include "cli/commands/capture_command.hpp"
#include "cli/commands/inspect_command.hpp"
#include "cli/commands/live_judge_command.hpp"
#include "cli/commands/live_sweep_command.hpp"
#include "testing/json_inspection.hpp"
#include "live/tests/runtime/fake_live_services.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "witness/capture/window_capture_failure.hpp"
#include "witness/launcher/app_launcher_failure.hpp"
#include "witness/reading/ax_reader_failure.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::HasSubstr;
using testing::InspectedJson;
using Lines = std::vector<std::string>;

struct Ran {
  ExitCode status;
  std::string out;
  std::string err;
};

template <class Body>
Ran ran(Body&& body) {
  CapturedOutput output;
  ExitCode status = CommandRunner::run(output, [&] { return body(output); });
  return {status, output.standardOutput(), output.standardError()};
}

LiveTarget running(std::string surface = "window:0") { return {42, std::nullopt, {}, {}, 20, std::move(surface)}; }
LiveTarget launched(std::string surface = "window:0") {
  return {std::nullopt, "/apps/X", {"--screen", "clean"}, {}, 20, std::move(surface)};
}

SemanticNode node(Role role, std::vector<SemanticNode> children = {}, Rect frame = {0, 0, 300, 200}) {
  SemanticNode made;
  made.role = role;
  made.frame = frame;
  made.children = std::move(children);
  return made.withAssignedStructuralPaths("root");
}

SemanticNode button() {
  SemanticNode made = node(Role::Kind::button, {}, {10, 10, 80, 30});
  made.text = "Save";
  made.id = "save";
  return made;
}

TEST(InspectCommandTest, DoesTheFirstThingAskedAndEndsWhatItLaunched) {
  struct Case {
    const char* title;
    InspectCommand command;
    Lines calls;
    std::string out;
  };
  testing::FakeLive fake;
  fake.tree = node(Role::Kind::container, {button()});
  std::string treeJson = writeSemanticNode(fake.tree);
  std::string treeInList = treeJson.substr(0, treeJson.size() - 1);
  auto command = [](LiveTarget target) { return InspectCommand{std::move(target), {}, {}, {}, {}, {}, false}; };
  auto with = [&](InspectCommand c, auto change) {
    change(c);
    return c;
  };
  std::vector<Case> cases{
      {"press path wins",
       with(command(running("all")),
            [](InspectCommand& c) {
              c.pressPath = "root/button[0]";
              c.press = "Save";
              c.act = "press";
              c.path = "root";
            }),
       {"press-path 42 root/button[0] window:0"},
       "{\"pressed\":\"root/button[0]\"}\n"},
      {"press by name over an act",
       with(command(running()),
            [](InspectCommand& c) {
              c.press = "Save";
              c.act = "increment";
              c.path = "root";
            }),
       {"press 42 Save window:0"},
       "{\"pressed\":\"Save\"}\n"},
      {"act",
       with(command(running("toolbar:1")),
            [](InspectCommand& c) {
              c.act = "set-value";
              c.value = "-1";
              c.path = "root/textField[1]";
            }),
       {"act 42 root/textField[1] toolbar:1 set-value"},
       "{\"acted\":\"set-value\",\"path\":\"root/textField[1]\"}\n"},
      {"every surface, without colours",
       with(command(launched("ALL")), [](InspectCommand& c) { c.colors = true; }),
       {"launch /apps/X --screen clean @window:0 20s", "read-all 100", "terminate 100"},
       "[{\"surface\":\"window:0\",\"title\":\"Main\",\"tree\":" + treeInList +
           "},{\"error\":\"no menu bar\",\"surface\":\"menubar\"}]\n"},
      {"one surface with colours, a path without an act ignored",
       with(command(running("window:1")),
            [](InspectCommand& c) {
              c.colors = true;
              c.path = "root";
            }),
       {"read-colors 42 window:1"},
       treeJson},
  };
  for (Case& c : cases) {
    fake.calls.clear();
    LiveServices services = fake.services();
    Ran r = ran([&](OutputSink& out) { return c.command.perform(services, out, false); });
    EXPECT_EQ(r.status, ExitCode::pass) << c.title << r.err;
    EXPECT_EQ(fake.calls, c.calls) << c.title;
    EXPECT_EQ(r.out, c.out) << c.title;
  }

  // A failing press still ends the launched instance.
  fake.calls.clear();
  fake.nextPid = 100;
  fake.failures["press-path"] = [] { throw witness::AXReaderFailure::notTrusted(); };
  LiveServices services = fake.services();
  InspectCommand pressing = with(command(launched()), [](InspectCommand& c) { c.pressPath = "root/x"; });
  Ran failed = ran([&](OutputSink& out) { return pressing.perform(services, out, false); });
  EXPECT_EQ(failed.status, ExitCode::couldNotVerify);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(fake.calls.back(), "terminate 100");
}

// A list of failed surfaces alone is no reading: the command fails, and a
// launched instance still ends.
TEST(InspectCommandTest, EverySurfaceFailingIsAFailure) {
  testing::FakeLive fake;
  fake.allSurfaces = {{"window:*", std::nullopt, std::nullopt, "pid 100 is not on the accessibility bus"},
                      {"menubar", std::nullopt, std::nullopt, "no menu bar"}};
  LiveServices services = fake.services();
  InspectCommand all{launched("all"), {}, {}, {}, {}, {}, false};
  Ran failed = ran([&](OutputSink& out) { return all.perform(services, out, false); });
  EXPECT_EQ(failed.status, ExitCode::couldNotVerify);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err,
            "quorbelui: no surface of pid 100 could be read: window:* (pid 100 is not on the accessibility bus); "
            "menubar (no menu bar)\n");
  EXPECT_EQ(fake.calls.back(), "terminate 100");

  fake.allSurfaces->push_back({"extras", std::nullopt, SemanticNode(), std::nullopt});
  services = fake.services();
  EXPECT_EQ(ran([&](OutputSink& out) { return all.perform(services, out, false); }).status, ExitCode::pass)
      << "one surface read is a reading";
}

TEST(InspectCommandTest, PressingARunningProcessTargetsItsFirstWindow) {
  InspectCommand pressing = InspectCommand::pressing(42, "Save", std::nullopt);
  EXPECT_EQ(pressing.target, running());
  EXPECT_EQ(pressing.press, "Save");
  EXPECT_FALSE(pressing.pressPath || pressing.path || pressing.act || pressing.value || pressing.colors);
}

TEST(InspectCommandTest, RefusesAnActRequestBeforeTouchingTheApplication) {
  const std::string verbs =
      "press, increment, decrement, show-menu, confirm, cancel, raise, pick, scroll-to-visible, focus, set-value, "
      "scroll-to, type, click, key, drag, hover, ax:<AXName>";
  struct Case {
    LiveTarget target;
    std::optional<std::string> path, act, value;
    std::string err;
  };
  std::vector<Case> cases{
      {{std::nullopt, std::nullopt, {}, {}, 20, "dock"},
       std::nullopt,
       "press",
       std::nullopt,
       "quorbelui: --act needs --path <structuralPath> (read the tree first to find it)\n"},
      {launched(), "root", "wiggle", std::nullopt,
       "quorbelui: unknown or incomplete action 'wiggle' \u2014 verbs: " + verbs +
           " (set-value and type need --value; scroll-to needs --value in 0...1)\n"},
      {launched(), "root", "set-value", std::nullopt,
       "quorbelui: unknown or incomplete action 'set-value' \u2014 verbs: " + verbs +
           " (set-value and type need --value; scroll-to needs --value in 0...1)\n"},
      {{std::nullopt, std::nullopt, {}, {}, 20, "window:0"},
       "root",
       "press",
       std::nullopt,
       "quorbelui: pass --pid <n> for a running app, or --app <path.app> to launch one\n"},
  };
  for (const Case& c : cases) {
    testing::FakeLive fake;
    LiveServices services = fake.services();
    InspectCommand command{c.target, std::nullopt, std::nullopt, c.path, c.act, c.value, false};
    Ran r = ran([&](OutputSink& out) { return command.perform(services, out, false); });
    EXPECT_EQ(r.status, ExitCode::couldNotVerify);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(fake.calls, Lines{});
  }
}

TEST(CaptureCommandTest, ReportsTheCapturedWindowWithSortedKeys) {
  testing::FakeLive fake;
  LiveServices services = fake.services();
  CaptureCommand command{launched(), 1, "shot.png"};
  Ran r = ran([&](OutputSink& out) { return command.perform(services, out, false); });
  std::string destination = (std::filesystem::current_path() / "shot.png").string();
  EXPECT_EQ(r.status, ExitCode::pass) << r.err;
  EXPECT_EQ(r.out, "{\"height\":50,\"path\":\"" + destination +
                       "\",\"pixelHeight\":100,\"pixelWidth\":200,\"scale\":2,\"width\":100,\"windowID\":7,\"x\":10,"
                       "\"y\":20}\n");
  EXPECT_EQ(fake.calls,
            (Lines{"launch /apps/X --screen clean @window:0 20s", "capture 100 1 " + destination, "terminate 100"}));
}

TEST(LiveJudgeCommandTest, AnObservationOfGroupsOnlyFailsOnItsRoot) {
  struct Case {
    SemanticNode tree;
    bool vacuous;
  };
  SemanticNode spacer = node(Role::Kind::spacer, {}, {0, 0, 10, 10});
  std::vector<Case> cases{
      {node(Role::Kind::container), true},
      {node(Role::Kind::container, {node(Role::Kind::container, {spacer})}), true},
      {node(Role::Kind::container, {node(Role::Kind::container, {button()})}), false},
  };
  LiveJudgeCommand command{running(), false, 0, 0, "live-app"};
  for (const Case& c : cases) {
    Quorbel judged = command.judge(c.tree, {});
    std::vector<std::string> rules;
    for (const Finding& finding : judged.findings)
      if (finding.severity == Finding::Severity::error) rules.push_back(finding.rule);
    EXPECT_EQ(rules, c.vacuous ? Lines{"live-observation-vacuous"} : Lines{});
    EXPECT_EQ(judged.status, c.vacuous ? Quorbel::Status::fail : Quorbel::Status::pass);
    EXPECT_EQ(judged.scenario, "live-app");
  }
  Quorbel rootless = command.judge(node(Role::Kind::container), {});
  EXPECT_EQ(rootless.findings.back().nodeID, "root");
  EXPECT_EQ(rootless.findings.back().message,
            "The accessibility tree holds no element beyond its window and hosting groups, so nothing was observed and "
            "zero findings would not mean the UI is correct.");
  EXPECT_EQ(rootless.findings.back().suggestion,
            "check the app exposes accessibility elements, or inspect another --surface");
  SemanticNode named = node(Role::Kind::container);
  named.id = "main-window";
  EXPECT_EQ(command.judge(named, {}).findings.back().nodeID, "main-window");
}

TEST(LiveJudgeCommandTest, SkipsColoursOnlyForPermissionAndEmptyCaptures) {
  using Failure = witness::WindowCaptureFailure;
  struct Case {
    std::function<void()> fail;
    std::optional<std::string> skipped;  // the warning's message, or none when the command fails
  };
  std::vector<Case> cases{
      {[] { throw Failure::screenRecordingDenied(); },
       "colour sampling skipped: Screen Recording access is not granted to the process running quorbelui"},
      {[] { throw Failure::captureLacksWindow(); },
       "colour sampling skipped: the capture is a single uniform colour, so it does not contain the window's "
       "content"},
      {[] { throw Failure::noMatchingWindow("menubar is not a window; colours need a window"); }, std::nullopt},
  };
  for (const Case& c : cases) {
    testing::FakeLive fake;
    fake.tree = node(Role::Kind::container, {button()});
    fake.failures["read-colors"] = c.fail;
    LiveServices services = fake.services();
    LiveJudgeCommand command{launched(), true, 0, 0, "live-app"};
    Ran r = ran([&](OutputSink& out) { return command.perform(services, out, false, false); });
    EXPECT_EQ(fake.calls.back(), "terminate 100");
    if (!c.skipped) {
      EXPECT_EQ(r.status, ExitCode::couldNotVerify);
      EXPECT_THAT(r.err, HasSubstr("no captured window matches"));
      continue;
    }
    EXPECT_EQ(r.status, ExitCode::pass) << r.err;
    EXPECT_EQ(fake.calls, (Lines{"launch /apps/X --screen clean @window:0 20s", "read-colors 100 window:0",
                                 "read 100 window:0", "terminate 100"}));
    InspectedJson quorbel(r.out);
    EXPECT_EQ(quorbel.count("/findings"), 1u);
    EXPECT_EQ(quorbel.text("/findings/0/rule"), "\"colors-skipped\"");
    EXPECT_EQ(quorbel.text("/findings/0/severity"), "\"warning\"");
    EXPECT_EQ(quorbel.text("/findings/0/nodeID"), "\"\"");
    EXPECT_EQ(quorbel.text("/findings/0/message"), "\"" + *c.skipped + "\"");
  }
}

TEST(LiveJudgeCommandTest, RefusesAllSurfacesBeforeLaunching) {
  for (std::string surface : {"all", "ALL", "dock"}) {
    testing::FakeLive fake;
    LiveServices services = fake.services();
    LiveJudgeCommand command{launched(surface), false, 0, 0, "live-app"};
    Ran r = ran([&](OutputSink& out) { return command.perform(services, out, false, false); });
    std::string shown =
        surface == "dock" ? surface : "all (judge one surface at a time; inspect --surface all lists them)";
    EXPECT_EQ(r.err,
              "quorbelui: unknown surface '" + shown + "' \u2014 use window:N, toolbar:N, menubar, extras or all\n");
    EXPECT_EQ(fake.calls, Lines{});
  }
}

LiveSweepCommand sweeping(LiveTarget target, Lines locales, Lines schemes, Lines sizes = {}, bool dark = false) {
  return {std::move(target), std::move(locales), std::move(schemes), std::move(sizes), false, [dark] { return dark; }};
}

TEST(LiveSweepCommandTest, BuildsTheGridOrRefusesItInOrder) {
  using Cell = LiveSweepCommand::Cell;
  const std::string running =
      "a running app's locale and appearance are fixed at launch \u2014 pass --app "
      "<path.app> so each cell launches a fresh instance";
  const std::string inert =
      "--dynamic-type-sizes cannot vary a macOS app: macOS sizes text from NSFont, so every "
      "cell would render identically (no.md #29)";
  LiveTarget both{7, "/apps/X", {}, {}, 20, "window:0"};
  struct Case {
    LiveSweepCommand command;
    std::string problem;
  };
  std::vector<Case> cases{
      {sweeping(both, {}, {"sepia"}, {"large"}), running},
      {sweeping(launched(), {}, {"sepia"}, {"large"}), inert},
      {sweeping(launched(), {}, {}), "pass --locales and/or --color-schemes"},
      {sweeping(launched(), {"de_DE"}, {"Dark", "sepia"}), "color scheme must be light or dark, got 'sepia'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testing::thrownText([&] { c.command.cells(); }), c.problem);
  }
  EXPECT_EQ(sweeping(launched(), {"de_DE", "ar_SA"}, {"light", "DARK"}).cells(),
            (std::vector<Cell>{{"de_DE", "light"}, {"de_DE", "DARK"}, {"ar_SA", "light"}, {"ar_SA", "DARK"}}));
  EXPECT_EQ(sweeping(launched(), {"en_US", "en_US"}, {}).cells(),
            (std::vector<Cell>{{"en_US", std::nullopt}, {"en_US", std::nullopt}}));
  EXPECT_EQ(sweeping(launched(), {}, {"dark"}).cells(), (std::vector<Cell>{{std::nullopt, "dark"}}));
  EXPECT_EQ((Cell{"de_DE", "dark"}).scenarioName(), "sweep de_DE/dark");
  EXPECT_EQ((Cell{std::nullopt, "light"}).scenarioName(), "sweep light");
}

TEST(LiveSweepCommandTest, LaunchesEachCellAndGoesOnPastOneThatFails) {
  testing::FakeLive fake;
  fake.tree = node(Role::Kind::container, {button()});
  int launches = 0;
  fake.failures["launch"] = [&launches] {
    if (++launches == 2) throw witness::AppLauncherFailure::neverReadable("no window");
  };
  LiveServices services = fake.services();
  LiveSweepCommand command = sweeping(launched(), {"de_DE", "zh_Hant_TW"}, {"light", "dark"}, {}, true);
  LiveSweepCommand::Report report = command.sweep(services);
  EXPECT_EQ(fake.calls,
            (Lines{"launch /apps/X --screen clean -AppleLanguages (de-DE) -AppleLocale de_DE "
                   "-NSRequiresAquaSystemAppearance YES @window:0 20s",
                   "read 100 window:0", "terminate 100",
                   "launch /apps/X --screen clean -AppleLanguages (de-DE) -AppleLocale de_DE -AppleInterfaceStyle Dark "
                   "@window:0 20s",
                   "launch /apps/X --screen clean -AppleLanguages (zh-Hant-TW) -AppleLocale zh_Hant_TW "
                   "-NSRequiresAquaSystemAppearance YES @window:0 20s",
                   "read 101 window:0", "terminate 101",
                   "launch /apps/X --screen clean -AppleLanguages (zh-Hant-TW) -AppleLocale zh_Hant_TW "
                   "-AppleInterfaceStyle Dark @window:0 20s",
                   "read 102 window:0", "terminate 102"}));
  std::string json = QuorbelOutput::json(report, false);
  InspectedJson printed(json);
  EXPECT_EQ(printed.text("/app"), "\"/apps/X\"");
  EXPECT_EQ(printed.count("/cells"), 4u);
  EXPECT_EQ(printed.text("/cells/1/status"), "\"unavailable\"");
  EXPECT_EQ(printed.text("/cells/1/reason"), "\"the launched app never published a readable surface: no window\"");
  EXPECT_EQ(printed.text("/cells/1/quorbel"), "<none>");
  EXPECT_EQ(printed.text("/cells/2/status"), "\"pass\"");
  EXPECT_EQ(printed.text("/cells/2/quorbel/scenario"), "\"sweep zh_Hant_TW/light\"");
  EXPECT_EQ(printed.text("/cells/2/locale"), "\"zh_Hant_TW\"");
  EXPECT_EQ(printed.text("/cells/2/colorScheme"), "\"light\"");
  EXPECT_EQ(report.exitCode(), ExitCode::couldNotVerify);

  // On a light host the dark cells are not launched; a grid or target problem launches nothing.
  fake.calls.clear();
  launches = 0;
  LiveSweepCommand::Report light = sweeping(launched(), {}, {"dark", "light"}).sweep(services);
  EXPECT_EQ(fake.calls.size(), 3u);
  EXPECT_THAT(QuorbelOutput::json(light, false),
              HasSubstr("{\"colorScheme\":\"dark\",\"reason\":\"the host is in Light mode and no launch argument "
                        "makes an app dark; switch the system appearance to Dark to sweep this cell\","
                        "\"status\":\"unavailable\"}"));
  fake.calls.clear();
  LiveTarget none{std::nullopt, std::nullopt, {}, {}, 20, "window:0"};
  EXPECT_EQ(testing::thrownText([&] { sweeping(none, {"de_DE"}, {}).sweep(services); }),
            "pass --pid <n> for a running app, or --app <path.app> to launch one");
  EXPECT_EQ(fake.calls, Lines{});
}

// An interrupt cancels the launch under way: the sweep ends there, with no
// report of the cells it judged or the one it cut short.
TEST(LiveSweepCommandTest, AnInterruptedSweepPrintsNoReport) {
  testing::FakeLive fake;
  fake.tree = node(Role::Kind::container, {button()});
  int launches = 0;
  fake.failures["launch"] = [&] {
    if (++launches < 2) return;
    fake.interrupted = true;
    throw witness::AppLauncherFailure::cancelled();
  };
  LiveServices services = fake.services();
  LiveSweepCommand command = sweeping(launched(), {"de_DE", "ar_SA", "fr_FR"}, {});
  Ran interrupted = ran([&](OutputSink& out) { return command.perform(services, out, false); });
  EXPECT_EQ(interrupted.status, ExitCode::couldNotVerify);
  EXPECT_EQ(interrupted.out, "");
  EXPECT_EQ(interrupted.err, "quorbelui: the launch was cancelled\n");
  EXPECT_EQ(launches, 2) << "no cell after the interrupt";
}

TEST(LiveSweepCommandTest, AFailedCellOutranksAnUnavailableOne) {
  using Status = LiveSweepCommand::CellReport::Status;
  struct Case {
    std::vector<Status> statuses;
    ExitCode code;
  };
  std::vector<Case> cases{
      {{Status::pass, Status::pass}, ExitCode::pass},
      {{Status::pass, Status::unavailable}, ExitCode::couldNotVerify},
      {{Status::unavailable, Status::fail, Status::pass}, ExitCode::quorbelFailed},
      {{Status::fail}, ExitCode::quorbelFailed},
  };
  for (const Case& c : cases) {
    LiveSweepCommand::Report report;
    for (Status status : c.statuses) report.cells.push_back({{}, status, std::nullopt, std::nullopt});
    EXPECT_EQ(report.exitCode(), c.code);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
