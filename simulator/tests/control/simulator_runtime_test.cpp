// The runtime against the stand-in tool, in process: the tool's calls, the
// failures it can produce and the action arguments. Text recognition and the
// Simulator application are stood in for here; the program tests use the real ones.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/process/bounded_command_failure.hpp"
#include "simulator/control/simulator_act.hpp"
#include "simulator/control/simulator_runtime.hpp"
#include "simulator/control/simulator_tree.hpp"
#include "simulator/tests/control/sim_standin_support.hpp"
#include "testing/tree_builder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using SimulatorRuntime::Failure;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kPhoneName = "iPhone 15 Pro";

// The Simulator application as a test sets it up: absent, or one window per title.
struct FakeHost {
  std::optional<long> pid;
  std::vector<SimulatorHostApp::Window> windows;
  std::vector<witness::VisionInspector::ActRequest> acts;

  SimulatorHostApp bind() {
    SimulatorHostApp host;
    host.pid = [this] { return pid; };
    host.window = [this](long, const std::string& title) -> std::optional<SimulatorHostApp::Window> {
      for (const SimulatorHostApp::Window& window : windows)
        if (window.info.title == title) return window;
      return std::nullopt;
    };
    host.readWindow = [](long, const std::string&) -> std::optional<witness::SurfaceRead> { return std::nullopt; };
    host.act = [this](const witness::VisionInspector::ActRequest& request) { acts.push_back(request); };
    return host;
  }
};

class SimulatorRuntimeTest : public ::testing::Test {
 protected:
  SimulatorRuntime::Context context(SimulatorTiming timing = quickTiming()) {
    SimulatorRuntime::Context made;
    made.tool = SimulatorTool{testing::kSimStandin, home.folder(), timing};
    made.host = host.bind();
    made.recognize = [this](const std::filesystem::path& file) {
      captures.push_back(file);
      return std::vector<witness::RecognizedObservation>{};
    };
    made.pause = [](std::chrono::milliseconds) {};
    return made;
  }
  static SimulatorTiming quickTiming() {
    SimulatorTiming timing;
    timing.listLimit = timing.launchLimit = timing.screenshotLimit = timing.interfaceLimit = timing.openURLLimit = 10;
    return timing;
  }
  template <class Operation>
  Failure failureOf(Operation operation) {
    try {
      operation();
    } catch (const Failure& failure) {
      return failure;
    }
    ADD_FAILURE() << "no simulator failure";
    return Failure::invalidAction("none");
  }

  testing::StandinHome home;
  FakeHost host;
  std::vector<std::filesystem::path> captures;
};

TEST_F(SimulatorRuntimeTest, ListsTheSeededBootedDevice) {
  std::vector<SimulatorDevice> devices = SimulatorRuntime::listBooted(context());
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].name, kPhoneName);
  EXPECT_EQ(devices[0].runtime, "com.apple.CoreSimulator.SimRuntime.iOS-17-5");
  EXPECT_EQ(devices[0].platformFamily(), "iOS");
  EXPECT_THAT(home.calls(), ElementsAre(R"(["simctl","list","devices","booted","-j"])"));
}

TEST_F(SimulatorRuntimeTest, RenderConfiguresLaunchesAndCapturesInOrder) {
  SimulatorRuntime::Rendered rendered =
      SimulatorRuntime::render(context(), std::nullopt, " dev.quorbelui.sim.settings ", SimulatorAppearance::dark,
                               SimulatorContentSize::extraLarge);
  const std::string& udid = rendered.device.udid;
  EXPECT_EQ(rendered.tree.frame, (Rect{0, 0, 393, 852}));
  EXPECT_EQ(*rendered.tree.attribute(SimulatorRuntime::simulator_attributes::appearance), AttributeValue("dark"));
  EXPECT_EQ(*rendered.tree.attribute(SimulatorRuntime::simulator_attributes::contentSize),
            AttributeValue("extra-large"));
  ASSERT_EQ(captures.size(), 1u);
  const std::vector<std::string> calls = home.calls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[1], R"(["simctl","ui",")" + udid + R"(","appearance","dark"])");
  EXPECT_EQ(calls[2], R"(["simctl","ui",")" + udid + R"(","content_size","extra-large"])");
  EXPECT_EQ(calls[3], R"(["simctl","launch",")" + udid + R"(","dev.quorbelui.sim.settings"])");
  EXPECT_EQ(calls[4], R"(["simctl","io",")" + udid + R"(","screenshot","--type=png",")" + captures[0].string() +
                          R"("])");
  // The capture lived in a private folder that is gone.
  EXPECT_EQ(captures[0].filename().string().rfind("quorbelui-sim-", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(captures[0].parent_path()));
}

TEST_F(SimulatorRuntimeTest, PlainRenderRunsNoInterfaceCommandAndSetsNoPresets) {
  SimulatorRuntime::Rendered rendered = SimulatorRuntime::render(context(), "booted", "  ", std::nullopt, std::nullopt);
  EXPECT_EQ(rendered.tree.attribute(SimulatorRuntime::simulator_attributes::appearance), nullptr);
  EXPECT_EQ(rendered.tree.attribute(SimulatorRuntime::simulator_attributes::contentSize), nullptr);
  EXPECT_EQ(home.calls().size(), 2u);  // list and screenshot

  EXPECT_EQ(failureOf([&] { SimulatorRuntime::render(context(), std::nullopt, "com.bad.", std::nullopt, std::nullopt); }),
            Failure::invalidBundleID("com.bad."));
  EXPECT_EQ(failureOf([&] { SimulatorRuntime::render(context(), "watch", std::nullopt, std::nullopt, std::nullopt); }),
            Failure::noBootedSimulator("watch"));
  EXPECT_EQ(home.calls().size(), 3u);  // the bad identifier listed nothing
}

TEST_F(SimulatorRuntimeTest, ToolFaultsBecomeTheirFailures) {
  struct Case {
    std::string faults;
    Failure expected;
    std::size_t calls;
  };
  const std::string launch = "dev.quorbelui.sim.settings";
  const Case cases[] = {
      {R"({"list":"exit:3"})", Failure::simctlUnavailable("exit 3"), 1},
      {R"({"ui":"exit:4"})", Failure::simctlUnavailable("simctl ui appearance exit 4"), 2},
      {R"({"launch":"exit:5"})", Failure::appLaunchFailed(launch, "exit 5"), 4},
      {R"({"screenshot":"exit:6"})", Failure::screenshotFailed("exit 6"), 5},
      {R"({"screenshot":"no-file"})", Failure::screenshotFailed("exit 0"), 5},
      {R"({"screenshot":"uniform"})", Failure::captureLacksContent(kPhoneName), 5},
      {R"({"screenshot":"oversized"})", Failure::screenshotFailed("the capture is larger than 8192 pixels a side"), 5},
  };
  quorbelui::testing::TemporaryFolder temporary{"sim-temporary"};
  testing::ScopedVariable privateTemporary("TMPDIR", temporary.path().string());
  for (const Case& c : cases) {
    testing::StandinHome fresh;
    fresh.writeFaults(c.faults);
    SimulatorRuntime::Context made = context();
    made.tool.root = fresh.folder();
    EXPECT_EQ(failureOf([&] {
                SimulatorRuntime::render(made, std::nullopt, launch, SimulatorAppearance::light,
                                         SimulatorContentSize::small);
              }),
              c.expected)
        << c.faults;
    EXPECT_EQ(fresh.calls().size(), c.calls) << c.faults;
  }
  EXPECT_TRUE(captures.empty());
  EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));  // no capture folder or file left behind

  testing::StandinHome malformed;
  malformed.writeFaults(R"({"list":"malformed"})");
  Failure undecoded = failureOf([&] { SimulatorRuntime::listBooted(context()); });
  EXPECT_EQ(undecoded.errorCase(), Failure::Case::simctlUnavailable);
  EXPECT_THAT(undecoded.what(), HasSubstr("returned malformed JSON: could not decode simctl JSON ("));
}

TEST_F(SimulatorRuntimeTest, HangsAndFloodsAreBoundedRuns) {
  SimulatorTiming timing = quickTiming();
  timing.listLimit = 1;
  struct Case {
    const char* faults;
    BoundedCommandFailure expected;
  };
  const Case cases[] = {{R"({"list":"hang"})", BoundedCommandFailure::timeout("xcrun", 1)},
                        {R"({"any":"flood"})", BoundedCommandFailure::excessiveOutput("xcrun", 1)}};
  for (const Case& c : cases) {
    home.writeFaults(c.faults);
    EXPECT_THROW(
        {
          try {
            SimulatorRuntime::listBooted(context(timing));
          } catch (const BoundedCommandFailure& failure) {
            EXPECT_EQ(failure, c.expected) << c.faults;
            throw;
          }
        },
        BoundedCommandFailure);
  }
}

TEST_F(SimulatorRuntimeTest, JudgesTheTreeAndTheExpectedText) {
  const SimulatorDevice device{"U", kPhoneName, "Booted", "rt", true};
  SemanticNode tree = quorbelui::testing::box("simulator-u", Rect{0, 0, 393, 852},
                                              {quorbelui::testing::withText(
                                                  quorbelui::testing::text("vision-0", Rect{10, 10, 100, 20}),
                                                  "Settings")})
                          .withAssignedStructuralPaths("root");
  Quorbel found = SimulatorRuntime::judgeTree(tree, device, "Settings");
  EXPECT_EQ(found.scenario, "simulator:iPhone 15 Pro");
  EXPECT_FALSE(found.tree);
  EXPECT_EQ(found.status, Quorbel::Status::pass);
  for (const std::optional<std::string>& nothing : {std::optional<std::string>(), std::optional<std::string>("")})
    EXPECT_EQ(SimulatorRuntime::judgeTree(tree, device, nothing).findings, found.findings);

  Quorbel missed = SimulatorRuntime::judgeTree(tree, device, "settings");
  EXPECT_EQ(missed.status, Quorbel::Status::fail);
  ASSERT_FALSE(missed.findings.empty());
  const Finding& finding = missed.findings.back();
  EXPECT_EQ(finding.rule, "simulator-expectation");
  EXPECT_EQ(finding.nodeID, "simulator-u");
  EXPECT_EQ(finding.message, "Expected text 'settings' was not observed on simulator 'iPhone 15 Pro'.");
  tree.id.clear();
  EXPECT_EQ(SimulatorRuntime::judgeTree(tree, device, "absent").findings.back().nodeID, "root");
}

TEST_F(SimulatorRuntimeTest, ActionArgumentsAreCheckedAfterTheBeforeRender) {
  using Arguments = SimulatorRuntime::ActArguments;
  const double huge = 2147483648.0;
  const double infinite = std::numeric_limits<double>::infinity();
  const std::string tapText = "tap requires non-negative finite x and y coordinates";
  struct Case {
    Arguments arguments;
    Failure expected;
  };
  const Case cases[] = {
      {{.action = SimulatorAction::tap, .x = 1}, Failure::invalidAction(tapText)},
      {{.action = SimulatorAction::tap, .x = -1, .y = 1}, Failure::invalidAction(tapText)},
      {{.action = SimulatorAction::tap, .x = infinite, .y = 1}, Failure::invalidAction(tapText)},
      {{.action = SimulatorAction::tap, .x = 1, .y = huge}, Failure::invalidAction(tapText)},
      {{.action = SimulatorAction::scroll, .x = 1, .y = 1, .endX = 1},
       Failure::invalidAction("scroll requires finite non-negative x, y, endX, and endY")},
      {{.action = SimulatorAction::swipe, .x = huge, .y = 1, .endX = 1, .endY = 1},
       Failure::invalidAction("swipe requires finite non-negative x, y, endX, and endY")},
      {{.action = SimulatorAction::appearance, .value = "dusk"}, Failure::invalidAppearance("dusk")},
      {{.action = SimulatorAction::appearance}, Failure::invalidAppearance("")},
      {{.action = SimulatorAction::contentSize, .value = "Large"}, Failure::invalidContentSize("Large")},
      {{.action = SimulatorAction::openURL, .value = " no-scheme "},
       Failure::invalidAction("open_url requires a valid URL with a scheme (e.g. myapp://route or https://...)")},
      {{.action = SimulatorAction::openURL}, Failure::invalidAction(
           "open_url requires a valid URL with a scheme (e.g. myapp://route or https://...)")},
      {{.action = SimulatorAction::tap, .x = 1, .y = 1},
       Failure::invalidAction("Simulator.app is not running; open Simulator.app to dispatch pointer events")},
  };
  for (const Case& c : cases) {
    const std::size_t before = home.calls().size();
    EXPECT_EQ(failureOf([&] { SimulatorRuntime::act(context(), c.arguments); }), c.expected) << c.expected.what();
    EXPECT_EQ(home.calls().size(), before + 2) << c.expected.what();  // list and screenshot, nothing after
  }
  host.pid = 42;
  EXPECT_EQ(failureOf([&] { SimulatorRuntime::act(context(), {.action = SimulatorAction::tap, .x = 1, .y = 1}); }),
            Failure::invalidAction("Simulator.app shows no window for 'iPhone 15 Pro'; open it to dispatch pointer "
                                   "events"));
  EXPECT_TRUE(host.acts.empty());
}

TEST_F(SimulatorRuntimeTest, PointerInputGoesToTheDevicesWindowInWindowPoints) {
  host.pid = 42;
  witness::WindowInfo other;
  other.title = "iPad Air 11-inch";
  other.width = 410;
  other.height = 618;
  witness::WindowInfo phone;
  phone.title = kPhoneName;
  struct Case {
    double width;
    double height;
    SimulatorRuntime::ActArguments arguments;
    std::string path;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {393, 852, {.action = SimulatorAction::tap, .x = 12.9, .y = 40.2}, "12,40", std::nullopt},
      // Half the device's points, below a 28-point title bar.
      {196.5, 454, {.action = SimulatorAction::tap, .x = 12.9, .y = 40.2}, "6,48", std::nullopt},
      {196.5, 454, {.action = SimulatorAction::swipe, .x = 100, .y = 600, .endX = 100, .endY = 200}, "50,328",
       "50,128"},
  };
  for (const Case& c : cases) {
    phone.width = c.width;
    phone.height = c.height;
    host.windows = {{0, other}, {1, phone}};
    host.acts.clear();
    SimulatorActResult result = SimulatorRuntime::act(context(), c.arguments);
    ASSERT_EQ(host.acts.size(), 1u);
    const witness::VisionInspector::ActRequest& request = host.acts[0];
    EXPECT_EQ(request.pid, 42);
    EXPECT_EQ(request.windowIndex, 1);
    EXPECT_EQ(request.action, c.value ? "drag" : "click");
    EXPECT_EQ(request.path, c.path);
    EXPECT_EQ(request.value, c.value);
    EXPECT_TRUE(request.activate);
    EXPECT_EQ(request.timeout, 5);
    EXPECT_FALSE(request.targetText || request.expectText);
    // Nothing changed on the screen: one no-effect warning, still a pass.
    EXPECT_EQ(result.action, rawValue(c.arguments.action));
    EXPECT_EQ(result.quorbel.status, Quorbel::Status::pass);
    ASSERT_FALSE(result.quorbel.findings.empty());
    const Finding& noEffect = result.quorbel.findings.back();
    EXPECT_EQ(noEffect.rule, "simulator-act-no-effect");
    EXPECT_EQ(noEffect.severity, Finding::Severity::warning);
    EXPECT_EQ(noEffect.message,
              "Simulator action '" + std::string(rawValue(c.arguments.action)) +
                  "' produced no observed semantic tree change.");
  }
  SimulatorRuntime::ActArguments expecting{.action = SimulatorAction::tap, .x = 1, .y = 1, .expectText = ""};
  for (const Finding& finding : SimulatorRuntime::act(context(), expecting).quorbel.findings)
    EXPECT_NE(finding.rule, "simulator-act-no-effect");
}

TEST_F(SimulatorRuntimeTest, ToolActionsRunTheirCommandsAndRenderTheSameDeviceAfter) {
  struct Case {
    SimulatorRuntime::ActArguments arguments;
    std::string command;
    std::string action;
  };
  const Case cases[] = {
      {{.deviceQuery = "iphone", .action = SimulatorAction::appearance, .value = "DARK"}, R"("appearance","dark"])",
       "appearance"},
      {{.action = SimulatorAction::contentSize, .value = "accessibility-large"},
       R"("content_size","accessibility-large"])", "content_size"},
      {{.action = SimulatorAction::openURL, .value = "  https://example.com/a  "}, R"("https://example.com/a"])",
       "open_url"},
  };
  for (const Case& c : cases) {
    const std::size_t before = home.calls().size();
    SimulatorActResult result = SimulatorRuntime::act(context(), c.arguments);
    EXPECT_EQ(result.action, c.action);
    const std::vector<std::string> calls = home.calls();
    ASSERT_EQ(calls.size(), before + 5) << c.action;
    EXPECT_TRUE(calls[before + 2].ends_with(c.command)) << calls[before + 2];
    EXPECT_EQ(calls[before + 3], R"(["simctl","list","devices","booted","-j"])");
    EXPECT_THAT(calls[before + 4], HasSubstr(R"("io",")" + result.device.udid + R"(","screenshot")"));
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
