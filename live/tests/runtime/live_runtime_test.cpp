#include "live/runtime/live_runtime.hpp"

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/environment/live_runtime_failure.hpp"
#include "live/tests/runtime/fake_live_services.hpp"
#include "witness/reading/ax_reader_failure.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using std::chrono::milliseconds;
using testing::FakeLive;
using ::testing::HasSubstr;
using testing::thrownText;
using Lines = std::vector<std::string>;

SemanticNode labelled(std::string text) {
  SemanticNode window;
  window.id = "main";
  window.frame = {0, 0, 400, 300};
  window.structuralPath = "root";
  SemanticNode label;
  label.role = Role::Kind::text;
  label.text = std::move(text);
  label.frame = {10, 10, 200, 20};
  label.structuralPath = "root/text[0]";
  window.children.push_back(std::move(label));
  return window;
}

LiveRequest pidRequest(double timeout = 5) {
  LiveRequest request;
  request.pid = 42;
  request.timeout = timeout;
  return request;
}

std::function<void()> busy() {
  return [] { throw witness::AXReaderFailure::noWindow(LiveRuntime::busyAXError); };
}

Lines count(const Lines& calls, const std::string& prefix) {
  Lines matching;
  for (const std::string& call : calls)
    if (call.rfind(prefix, 0) == 0) matching.push_back(call);
  return matching;
}

TEST(LiveRuntimeTest, BusyReadsRetryAfterGrowingDelaysThenGiveUpAtTheFourth) {
  FakeLive live;
  live.tree = labelled("Hello");
  live.readFailures = {busy(), busy(), busy()};
  LiveServices services = live.services();
  EXPECT_EQ(LiveRuntime::readSurfaceRetryingBusy(services, 42, {}), live.tree);
  EXPECT_EQ(live.elapsed(), milliseconds(850));
  EXPECT_EQ(count(live.calls, "sleep"), (Lines{"sleep 100", "sleep 250", "sleep 500"}));

  FakeLive always;
  always.readFailures = {busy(), busy(), busy(), busy()};
  LiveServices stuck = always.services();
  EXPECT_EQ(thrownText([&] { LiveRuntime::readSurfaceRetryingBusy(stuck, 42, {}); }),
            "the app stayed busy (AXError -25204) through 4 read attempts; no quorbel produced");
  EXPECT_EQ(count(always.calls, "read").size(), 4u);

  FakeLive noWindow;
  noWindow.readFailures = {[] { throw witness::AXReaderFailure::noWindow(0); }};
  LiveServices once = noWindow.services();
  EXPECT_NE(thrownText([&] { LiveRuntime::readSurfaceRetryingBusy(once, 42, {}); }), "");
  EXPECT_EQ(noWindow.calls, (Lines{"read 42 window:0"}));
}

TEST(LiveRuntimeTest, VerifyAddsOneExpectationErrorWhenTheTextIsMissing) {
  FakeLive live;
  live.tree = labelled("Hello world");
  LiveServices services = live.services();
  LiveRequest request = pidRequest();
  request.expectText = "Hello";
  Quorbel found = std::get<Quorbel>(LiveRuntime::handle(request, "live_verify", services));
  EXPECT_EQ(found.status, Quorbel::Status::pass);
  EXPECT_EQ(found.scenario, "live-app");
  request.expectText = "hello";  // case counts
  Quorbel missing = std::get<Quorbel>(LiveRuntime::handle(request, "live_verify", services));
  EXPECT_EQ(missing.status, Quorbel::Status::fail);
  ASSERT_EQ(missing.findings.size(), found.findings.size() + 1);
  EXPECT_EQ(missing.findings.back(),
            (Finding{"live-expectation", Finding::Severity::error, "main",
                     "The requested text was not observed in the live application.", std::nullopt}));
  live.tree.id = "";
  EXPECT_EQ(std::get<Quorbel>(LiveRuntime::handle(request, "live_verify", services)).findings.back().nodeID, "root");
}

// The reader gives texts composed; an expected text written decomposed
// ("e" and U+0301) names the same text in every operation that expects one.
TEST(LiveRuntimeTest, ExpectedTextsCompareInCanonicalComposition) {
  const std::string decomposed = "Caf\x65\xcc\x81 open";
  struct Case {
    const char* method;
    std::function<bool(const LiveResult&)> passed;
  };
  auto quorbelPassed = [](const Quorbel& quorbel) { return quorbel.status == Quorbel::Status::pass; };
  const std::vector<Case> cases = {
      {"live_verify", [&](const LiveResult& r) { return quorbelPassed(std::get<Quorbel>(r)); }},
      {"live_act", [](const LiveResult& r) { return std::get<StepResultWire>(r).status == "PASS"; }},
      {"live_script",
       [&](const LiveResult& r) { return quorbelPassed(*std::get<witness::LiveScriptReport>(r).quorbel); }},
  };
  for (const Case& c : cases) {
    FakeLive live;
    live.treeAt = [](milliseconds at) { return labelled(at >= milliseconds(120) ? "Caf\xc3\xa9 opened" : "Closed"); };
    live.clock = live.epoch + milliseconds(std::string_view(c.method) == "live_act" ? 0 : 200);
    LiveServices services = live.services();
    LiveRequest request = pidRequest();
    request.expectText = decomposed;
    request.path = "root/button[0]";
    request.action = "press";
    request.script = "say hi";
    EXPECT_TRUE(c.passed(LiveRuntime::handle(request, c.method, services))) << c.method;
  }
}

TEST(LiveRuntimeTest, ShapesFindingsByDetailLevel) {
  std::vector<Finding> twelve;
  for (int index = 0; index < 12; ++index)
    twelve.push_back({index % 3 == 0 ? "a" : "b", Finding::Severity::warning, "n", "m", std::nullopt});
  LiveRuntime::ShapedFindings summary = LiveRuntime::shapeFindings(twelve, "summary", std::nullopt);
  EXPECT_EQ(summary.listed, std::vector<Finding>(twelve.begin(), twelve.begin() + 10));
  EXPECT_EQ(summary.omitted, 2);
  EXPECT_EQ(summary.counts, (std::map<std::string, std::int64_t>{{"a", 4}, {"b", 8}}));
  LiveRuntime::ShapedFindings delta = LiveRuntime::shapeFindings(twelve, "delta", 0);
  EXPECT_TRUE(delta.listed.empty());
  EXPECT_EQ(delta.omitted, 12);
  EXPECT_FALSE(delta.counts);
  EXPECT_EQ(LiveRuntime::shapeFindings(twelve, "full", std::nullopt).listed.size(), 12u);
  for (std::string level : {"summary", "delta", "full"}) {
    LiveRuntime::ShapedFindings none = LiveRuntime::shapeFindings({}, level, std::nullopt);
    EXPECT_FALSE(none.counts || none.omitted) << level;
  }
}

StepResultWire act(FakeLive& live, LiveRequest request) {
  request.path = "root/button[0]";
  request.action = "press";
  LiveServices services = live.services();
  return std::get<StepResultWire>(LiveRuntime::handle(request, "live_act", services));
}

TEST(LiveRuntimeTest, ActSettlesAfterThreeUnchangedReadsAndNeverPassesUnasserted) {
  FakeLive live;
  live.tree = labelled("Hello");
  StepResultWire step = act(live, pidRequest());
  EXPECT_TRUE(step.settled);
  EXPECT_EQ(step.status, "FAIL");
  EXPECT_EQ(step.findings.back().rule, "live-outcome-unasserted");
  EXPECT_EQ(step.findings.back().nodeID, "root/button[0]");
  EXPECT_EQ(count(live.calls, "sleep").size(), 3u);
  EXPECT_EQ(step.elapsedMs, 150);
  EXPECT_EQ(live.calls.front(), "read 42 window:0");
  EXPECT_EQ(live.calls[1], "act 42 root/button[0] window:0 AXPress");
}

TEST(LiveRuntimeTest, ActWaitsForTheChangeAndTheExpectedText) {
  FakeLive live;
  live.treeAt = [](milliseconds at) { return labelled(at >= milliseconds(120) ? "Saved" : "Hello"); };
  LiveRequest request = pidRequest();
  request.expectText = "Saved";
  StepResultWire step = act(live, request);
  EXPECT_TRUE(step.settled);
  EXPECT_EQ(step.status, "PASS");
  EXPECT_THAT(foundation::jsonText(step), HasSubstr("\"Saved\""));
  // Reads at 50, 100 (unchanged), 150 (changed), then three equal ones.
  EXPECT_EQ(step.elapsedMs, 300);

  FakeLive preheld;
  preheld.tree = labelled("Saved");
  StepResultWire already = act(preheld, request);
  EXPECT_TRUE(already.settled);
  EXPECT_EQ(already.findings.back().rule, "live-expectation-preheld");
  EXPECT_EQ(already.findings.back().severity, Finding::Severity::warning);
}

TEST(LiveRuntimeTest, ActThatNeverSettlesEndsAtTheDeadlineWithBothErrors) {
  FakeLive live;
  live.tree = labelled("Hello");
  LiveRequest request = pidRequest(1);
  request.expectText = "Never";
  StepResultWire step = act(live, request);
  EXPECT_FALSE(step.settled);
  ASSERT_GE(step.findings.size(), 2u);
  EXPECT_EQ(step.findings[step.findings.size() - 2].rule, "live-expectation");
  EXPECT_EQ(step.findings.back().rule, "live-settle-timeout");
  EXPECT_EQ(live.elapsed(), milliseconds(1000));

  FakeLive slow;
  slow.tree = labelled("Hello");
  slow.readCost = milliseconds(200);
  StepResultWire late = act(slow, pidRequest(0.1));
  EXPECT_FALSE(late.settled);
  EXPECT_EQ(count(slow.calls, "sleep").size(), 0u);
  EXPECT_EQ(count(slow.calls, "read").size(), 1u);
}

TEST(LiveRuntimeTest, ActFailuresBecomeInputFailedOrUnavailable) {
  FakeLive live;
  live.tree = labelled("Hello");
  live.failures["act"] = [] { throw witness::AXReaderFailure::elementNotFound(); };
  EXPECT_THAT(thrownText([&] { act(live, pidRequest()); }),
              ::testing::StartsWith("native input could not be delivered: "));
  live.failures["act"] = [] { throw std::runtime_error("bus gone"); };
  EXPECT_EQ(thrownText([&] { act(live, pidRequest()); }),
            "native input or observation unavailable; no quorbel produced");
}

LiveQueryResult query(FakeLive& live, LiveRequest request) {
  request.target = "Inbox";
  LiveServices services = live.services();
  return std::get<LiveQueryResult>(LiveRuntime::handle(request, "live_query", services));
}

SemanticNode inbox(int rows) {
  SemanticNode window = labelled("Mail");
  SemanticNode list;
  list.role = Role::Kind::list;
  list.text = "Inbox";
  list.structuralPath = "root/list[0]";
  for (int index = 0; index < rows; ++index) {
    SemanticNode row;
    row.role = Role::Kind::listRow;
    row.text = "Message " + std::to_string(index);
    row.structuralPath = "root/list[0]/row[" + std::to_string(index) + "]";
    list.children.push_back(row);
  }
  window.children.push_back(list);
  return window;
}

TEST(LiveRuntimeTest, QueryReadsRowsOnceTheListStopsGrowing) {
  FakeLive still;
  still.tree = inbox(2);
  EXPECT_EQ(query(still, pidRequest()).count, 2);
  EXPECT_EQ(still.elapsed(), milliseconds(200));

  FakeLive growing;
  growing.treeAt = [](milliseconds at) { return inbox(std::min<int>(static_cast<int>(at.count() / 100), 10)); };
  LiveQueryResult rows = query(growing, pidRequest());
  EXPECT_EQ(rows.count, 10);
  EXPECT_EQ(growing.elapsed(), milliseconds(1200));

  // The stable count reaches 2 in the poll in which the deadline passes.
  FakeLive deciding;
  deciding.tree = inbox(1);
  EXPECT_EQ(query(deciding, pidRequest(0.2)).state, LiveQueryResult::State::rows);

  FakeLive changing;
  changing.treeAt = [](milliseconds at) { return inbox(static_cast<int>(at.count() / 100)); };
  EXPECT_EQ(query(changing, pidRequest()).reason,
            "the window did not settle within 5.0 s; the list was still changing, so no rows are reported");

  FakeLive slow;
  slow.tree = inbox(1);
  slow.readCost = milliseconds(100);
  EXPECT_EQ(query(slow, pidRequest(0.05)).reason,
            "the window did not settle within 0.05 s; the list was still changing, so no rows are reported");
  EXPECT_EQ(count(slow.calls, "sleep").size(), 0u);
}

TEST(LiveRuntimeTest, QueryNavigatesFirstAndReportsWhatItCouldNotPress) {
  FakeLive live;
  live.tree = inbox(1);
  LiveRequest request = pidRequest();
  request.navigate = "Inbox";
  EXPECT_EQ(query(live, request).reason, "no pressable element named 'Inbox' on window:0");
  EXPECT_EQ(live.calls, (Lines{"read 42 window:0"}));

  SemanticNode button;
  button.role = Role::Kind::button;
  button.text = "Inbox";
  button.structuralPath = "root/button[0]";
  live.tree.children.push_back(button);
  live.calls.clear();
  live.failures["press-path"] = [] { throw std::runtime_error("refused"); };
  EXPECT_EQ(query(live, request).reason, "could not press 'Inbox': refused");
  live.failures.clear();
  live.calls.clear();
  request.navigateSurface = "toolbar:0";
  live.tree = inbox(1);
  live.tree.children.push_back(button);
  EXPECT_EQ(query(live, request).count, 1);
  EXPECT_EQ(live.calls[1], "press-path 42 root/button[0] toolbar:0");
  request.navigateSurface = "all";
  EXPECT_EQ(thrownText([&] { query(live, request); }), "unknown navigate_surface");
}

TEST(LiveRuntimeTest, OperationNeedsAreCheckedBeforeLaunching) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quorbelui-live-runtime-test";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "notes.txt") << "notes";
  std::ofstream(folder / "old.png") << "\x89PNG\r\n\x1a\n....";
  std::ofstream(folder / "fake.png") << "not a picture";
  std::filesystem::remove(folder / "link.png");
  std::filesystem::create_symlink(folder / "old.png", folder / "link.png");
  struct Case {
    std::string method;
    std::function<void(LiveRequest&)> change;
    std::string problem;
  };
  const std::string actNeeds = "live_act requires a path and a valid action/value";
  const std::string notReplaceable =
      "output_path names an existing file that is not a PNG image; refusing to replace it";
  const std::string badBaseline = "baseline_path must name a regular file of at most 67108864 bytes";
  std::vector<Case> cases{
      {"live_act", [](LiveRequest&) {}, actNeeds},
      {"live_act",
       [](LiveRequest& r) {
         r.path = "";
         r.action = "press";
       },
       actNeeds},
      {"live_act",
       [](LiveRequest& r) {
         r.path = "p";
         r.action = "fly";
       },
       actNeeds},
      {"live_query", [](LiveRequest&) {}, "live_query requires a target list label or path"},
      {"live_vision_act", [](LiveRequest& r) { r.action = ""; }, "live_vision_act requires an action"},
      {"live_capture", [&](LiveRequest& r) { r.outputPath = (folder / "notes.txt").string(); },
       "output_path must name a .png file"},
      {"live_capture", [&](LiveRequest& r) { r.outputPath = (folder / "fake.png").string(); }, notReplaceable},
      {"live_capture", [&](LiveRequest& r) { r.outputPath = (folder / "link.png").string(); }, notReplaceable},
      {"live_capture", [&](LiveRequest& r) { r.outputPath = folder.string() + ".png"; }, ""},
      {"live_capture", [&](LiveRequest& r) { r.outputPath = (folder / "old.png").string(); }, ""},
      {"live_capture", [&](LiveRequest& r) { r.baselinePath = folder.string(); }, badBaseline},
      {"live_capture", [&](LiveRequest& r) { r.baselinePath = (folder / "none.png").string(); }, badBaseline},
      {"Live_inspect", [](LiveRequest&) {}, "unknown live operation"},
  };
  for (const Case& c : cases) {
    FakeLive live;
    LiveServices services = live.services();
    LiveRequest request;
    request.app = "/Apps/Mail.app";
    c.change(request);
    std::string problem = thrownText([&] { LiveRuntime::handle(request, c.method, services); });
    EXPECT_EQ(problem, c.problem) << c.method;
    if (!c.problem.empty()) {
      EXPECT_TRUE(live.calls.empty()) << c.method;
    }
  }
  std::filesystem::remove_all(folder);
}

TEST(LiveRuntimeTest, CaptureAndVisionUseTheWindowTheSurfaceBelongsTo) {
  FakeLive live;
  LiveServices services = live.services();
  LiveRequest request = pidRequest();
  for (std::string surface : {"window:1", "toolbar:1", "menubar"}) {
    request.surface = surface;
    LiveRuntime::handle(request, "live_capture", services);
    LiveRuntime::handle(request, "live_vision_inspect", services);
  }
  EXPECT_EQ(live.calls, (Lines{"capture-report 42 1 - -", "vision-inspect 42 1", "capture-report 42 1 - -",
                               "vision-inspect 42 1", "capture-report 42 0 - -", "vision-inspect 42 0"}));
  // Empty paths, as MCP clients send unused arguments, are absent.
  live.calls.clear();
  request.outputPath = "";
  request.baselinePath = "";
  LiveRuntime::handle(request, "live_capture", services);
  EXPECT_EQ(live.calls, Lines{"capture-report 42 0 - -"});
  request.outputPath.reset();
  request.baselinePath.reset();
  request.action = "click";
  request.targetText = "OK";
  request.path = "10,10";
  EXPECT_EQ(std::get<StepResultWire>(LiveRuntime::handle(request, "live_vision_act", services)).probe, "OK");
  request.targetText.reset();
  EXPECT_EQ(std::get<StepResultWire>(LiveRuntime::handle(request, "live_vision_act", services)).probe, "10,10");
}

TEST(LiveRuntimeTest, AStoppedWaitEndsTheOperationAndTheLaunchedInstance) {
  FakeLive live;
  live.treeAt = [](milliseconds at) { return inbox(static_cast<int>(at.count() / 100)); };
  live.stopAt = milliseconds(300);
  LiveServices services = live.services();
  LiveRequest request;
  request.app = "/Apps/Mail.app";
  request.target = "Inbox";
  EXPECT_EQ(thrownText([&] { LiveRuntime::handle(request, "live_query", services, live.stopSource.get_token()); }),
            "the live operation was cancelled while it waited");
  EXPECT_EQ(live.calls.back(), "terminate 100");
  EXPECT_EQ(live.elapsed(), milliseconds(300));
}

TEST(LiveRuntimeTest, ScriptChecksItsFieldsAndJudgesTheTargetAfterwards) {
  FakeLive live;
  live.tree = labelled("Hello");
  LiveServices services = live.services();
  LiveRequest request = pidRequest(0);
  request.script = "";
  EXPECT_EQ(thrownText([&] { LiveRuntime::handle(request, "live_script", services); }),
            "timeout must be in (0, 60] seconds");
  request.timeout = 5;
  request.pid = -3;
  EXPECT_EQ(thrownText([&] { LiveRuntime::handle(request, "live_script", services); }), "pid must be positive");
  request.pid = 42;
  request.script = "  \n";
  EXPECT_EQ(thrownText([&] { LiveRuntime::handle(request, "live_script", services); }),
            "live_script requires a nonempty script");
  EXPECT_TRUE(live.calls.empty());

  request.script = " say hi ";
  request.expectText = "Hello";
  auto report = std::get<witness::LiveScriptReport>(LiveRuntime::handle(request, "live_script", services));
  ASSERT_TRUE(report.quorbel);
  EXPECT_EQ(report.quorbel->status, Quorbel::Status::pass);
  EXPECT_EQ(live.calls.front(), "script [ say hi ] applescript 42 5s");

  // The target is checked before the script runs, never after it.
  live.calls.clear();
  request.surface = "all";
  EXPECT_EQ(thrownText([&] { LiveRuntime::handle(request, "live_script", services); }), "select one surface, not all");
  EXPECT_TRUE(live.calls.empty());

  // An observation failing after the script is a FAIL quorbel, not an error.
  request.surface = "window:0";
  live.failures["read"] = [] { throw witness::AXReaderFailure::noWindow(0); };
  report = std::get<witness::LiveScriptReport>(LiveRuntime::handle(request, "live_script", services));
  ASSERT_TRUE(report.quorbel);
  ASSERT_EQ(report.quorbel->findings.size(), 1u);
  EXPECT_EQ(report.quorbel->findings[0].rule, "live-observation-failed");
  EXPECT_EQ(report.quorbel->findings[0].nodeID, "live-root");
  EXPECT_THAT(report.quorbel->findings[0].message,
              ::testing::StartsWith("The script ran, but the target could not be observed afterwards: "));
  EXPECT_EQ(report.quorbel->status, Quorbel::Status::fail);

  // Without a target the expected text is ignored.
  LiveRequest untargeted;
  untargeted.script = "x";
  untargeted.expectText = "Hello";
  EXPECT_FALSE(std::get<witness::LiveScriptReport>(LiveRuntime::handle(untargeted, "live_script", services)).quorbel);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
