// The simulator stand-in itself, as the runtime's tests rely on it: bad input
// keeps the state, concurrent calls lose no change, faults.json shapes the
// answers, and framebuffers follow the device state and read cleanly.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "testing/child_run.hpp"
#include "testing/json_inspection.hpp"
#include "simulator/tests/control/sim_standin_scratch.hpp"
#include "kernel/lint/lint_context.hpp"
#include "kernel/lint/rule_engine.hpp"
#include "kernel/pixels/color_sampler.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/png_codec.hpp"
#include "witness/capture/window_capture.hpp"
#include "witness/vision/tesseract_recognizer.hpp"
#include "witness/vision/vision_inspector.hpp"

extern char** environ;

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::ChildResult;
using testing::InspectedJson;

const std::string kStandin = testing::simStandinProgram();
const std::string kPhone = "iPhone 15 Pro";
const std::string kPad = "iPad Air 11-inch";
const std::string kVision = "Apple Vision Pro";

// Runs the programs at once, each with its output discarded, and gives their exit statuses.
std::vector<int> runTogether(const std::vector<std::vector<std::string>>& calls) {
  std::vector<pid_t> pids;
  for (const auto& call : calls) {
    std::vector<std::string> argv{kStandin};
    argv.insert(argv.end(), call.begin(), call.end());
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, kStandin.c_str(), &actions, nullptr, args.data(), environ) == 0) pids.push_back(pid);
    posix_spawn_file_actions_destroy(&actions);
  }
  std::vector<int> statuses;
  for (pid_t pid : pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return statuses;
}

class SimStandinTest : public ::testing::Test {
 protected:
  ChildResult simctl(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "simctl");
    return testing::runChild(kStandin, arguments);
  }
  // Runs a call that must succeed.
  void must(const std::vector<std::string>& arguments) {
    ChildResult result = simctl(arguments);
    ASSERT_EQ(result.status, 0) << arguments.front() << ": " << result.err;
  }
  std::string devicesText() { return foundation::readFile(home / "devices.json"); }
  void writeFaults(const std::string& json) {
    foundation::createDirectories(home, foundation::kPrivateFolderMode);
    foundation::writeFileAtomically(home / "faults.json", json);
  }
  // The framebuffer of a screenshot call, decoded.
  foundation::DecodedPng screenshot(const std::string& device) {
    std::filesystem::path file = scratch / ("shot-" + std::to_string(++shots) + ".png");
    ChildResult result = simctl({"io", device, "screenshot", "--type=png", file.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    if (result.status != 0) return {};
    return foundation::decodePng(foundation::readFile(file), 1u << 14);
  }

  testing::SimStandinScratch standin;
  const std::filesystem::path& scratch = standin.folder();
  const std::filesystem::path& home = standin.home();
  int shots = 0;
};

TEST_F(SimStandinTest, AFreshHomeIsPrivateAndListsTheSeededPhoneAsBooted) {
  ChildResult listed = simctl({"list", "devices", "booted", "-j"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  InspectedJson json(listed.out);
  EXPECT_EQ(json.text("/devices/com.apple.CoreSimulator.SimRuntime.iOS-17-5"),
            R"([{"isAvailable":true,"name":"iPhone 15 Pro","state":"Booted","udid":"8C6F3E52-1D4B-4A7E-9F20-3B5D7A9C1E01"}])");
  EXPECT_EQ(json.count("/devices/com.apple.CoreSimulator.SimRuntime.xrOS-1-2"), 0u);
  EXPECT_EQ(InspectedJson(simctl({"list", "devices", "-j"}).out).count("/devices/com.apple.CoreSimulator.SimRuntime.iOS-17-5"), 2u);
  EXPECT_EQ(std::filesystem::status(home).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
  EXPECT_EQ(foundation::readFile(home / "calls.jsonl"),
            "[\"simctl\",\"list\",\"devices\",\"booted\",\"-j\"]\n[\"simctl\",\"list\",\"devices\",\"-j\"]\n");
}

TEST_F(SimStandinTest, BadInputWritesOneLineAndKeepsTheState) {
  must({"launch", "booted", "dev.quorbelui.sim.settings"});
  const std::vector<std::vector<std::string>> calls{
      {"frobnicate"},
      {"list", "devices"},
      {"boot", kPhone},
      {"shutdown", kPad},
      {"launch", "booted", "dev.example.missing"},
      {"launch", kPad, "dev.quorbelui.sim.settings"},
      {"ui", "booted", "appearance", "Dark"},
      {"ui", "booted", "content_size", "huge"},
      {"ui", "booted", "colour", "red"},
      {"openurl", "booted", "ftp://example.com/file"},
      {"openurl", "booted", "example.com"},
      {"io", "booted", "screenshot", "--type=jpeg", (scratch / "x.jpeg").string()},
      {"io", kVision, "screenshot", (scratch / "y.png").string()},
      {"launch", "0000", "dev.quorbelui.sim.settings"},
  };
  std::string before = devicesText();
  for (const auto& call : calls) {
    ChildResult result = simctl(call);
    EXPECT_NE(result.status, 0) << call.front();
    EXPECT_TRUE(result.out.empty()) << call.front();
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << call.front() << ": " << result.err;
  }
  EXPECT_EQ(devicesText(), before);
  EXPECT_FALSE(std::filesystem::exists(scratch / "y.png"));
}

TEST_F(SimStandinTest, ConcurrentCallsLoseNoChange) {
  // Each call changes its own part of the state: without the lock, one
  // process's write would drop what another wrote in between.
  for (int round = 0; round < 3; ++round) {
    std::filesystem::remove(home / "devices.json");
    std::vector<int> statuses = runTogether({{"simctl", "boot", kPad},
                                             {"simctl", "boot", kVision},
                                             {"simctl", "ui", kPhone, "appearance", "dark"},
                                             {"simctl", "ui", kPhone, "content_size", "extra-large"},
                                             {"simctl", "launch", kPhone, "dev.quorbelui.sim.settings"}});
    EXPECT_EQ(statuses, std::vector<int>(5, 0));
    InspectedJson state(devicesText());
    EXPECT_EQ(state.text("/devices/0/appearance"), "\"dark\"");
    EXPECT_EQ(state.text("/devices/0/contentSize"), "\"extra-large\"");
    EXPECT_EQ(state.text("/devices/0/foreground"), "\"dev.quorbelui.sim.settings\"");
    EXPECT_EQ(state.text("/devices/1/state"), "\"Booted\"");
    EXPECT_EQ(state.text("/devices/2/state"), "\"Booted\"");
  }
  std::string calls = foundation::readFile(home / "calls.jsonl");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 15);
}

TEST_F(SimStandinTest, FaultsShapeTheAnswers) {
  struct Case {
    std::string faults;
    std::vector<std::string> call;
    int status;
    std::string expectedOut;  // a part of standard output; "" for none
  };
  const std::vector<Case> cases{
      {R"({"list":"no-devices-key"})", {"list", "devices", "booted", "-j"}, 0, "{\"devicetypes\":[]}"},
      {R"({"list":"lowercase-state"})", {"list", "devices", "booted", "-j"}, 0, "\"state\": \"booted\""},
      {R"({"list":"unavailable-entry"})", {"list", "devices", "booted", "-j"}, 0, "\"isAvailable\": false"},
      {R"({"any":"exit:7"})", {"boot", kPad}, 7, ""},
      {R"({"any":"exit:5","list":"lowercase-state"})", {"list", "devices", "booted", "-j"}, 0, "\"booted\""},
      {R"({"screenshot":"no-file"})", {"io", "booted", "screenshot", (scratch / "none.png").string()}, 0, ""},
      {R"({"list":"uniform"})", {"list", "devices", "booted", "-j"}, 2, ""},
      {R"({"ui":"exit:0"})", {"list", "devices", "booted", "-j"}, 2, ""},
      {R"(["hang"])", {"list", "devices", "booted", "-j"}, 2, ""},
  };
  for (const Case& c : cases) {
    writeFaults(c.faults);
    ChildResult result = simctl(c.call);
    EXPECT_EQ(result.status, c.status) << c.faults << ": " << result.err;
    if (!c.expectedOut.empty()) {
      EXPECT_NE(result.out.find(c.expectedOut), std::string::npos) << c.faults << result.out;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(scratch / "none.png"));
  EXPECT_EQ(InspectedJson(devicesText()).text("/devices/1/state"), "\"Shutdown\"");

  writeFaults(R"({"list":"malformed"})");
  ChildResult malformed = simctl({"list", "devices", "booted", "-j"});
  EXPECT_EQ(malformed.status, 0);
  EXPECT_THROW(InspectedJson{malformed.out}, Error);

  writeFaults(R"({"any":"flood"})");
  ChildResult flood = simctl({"launch", "booted", "dev.quorbelui.sim.settings"});
  EXPECT_EQ(flood.status, 0);
  EXPECT_EQ(flood.out.size(), std::size_t(9) << 20);
  EXPECT_EQ(InspectedJson(devicesText()).text("/devices/0/foreground"), "\"\"");

  writeFaults(R"({"screenshot":"uniform"})");
  foundation::DecodedPng uniform = screenshot("booted");
  EXPECT_EQ(uniform.width, 1179);
  EXPECT_TRUE(std::all_of(uniform.rgba.begin(), uniform.rgba.end(), [&](std::uint8_t b) { return b == uniform.rgba[0]; }));
}

// The share of pixels of a framebuffer that are nearly black.
double darkShare(const foundation::DecodedPng& png) {
  std::size_t dark = 0;
  for (std::size_t i = 0; i + 3 < png.rgba.size(); i += 4)
    if (png.rgba[i] < 40 && png.rgba[i + 1] < 40 && png.rgba[i + 2] < 40) ++dark;
  return png.rgba.empty() ? 0 : double(dark) / double(png.rgba.size() / 4);
}

TEST_F(SimStandinTest, FramebuffersFollowTheDeviceState) {
  foundation::DecodedPng home = screenshot("booted");
  EXPECT_EQ(std::pair(home.width, home.height), std::pair(1179, 2556));
  EXPECT_LT(darkShare(home), 0.2);

  must({"launch", "booted", "dev.quorbelui.sim.settings"});
  must({"ui", "booted", "appearance", "dark"});
  foundation::DecodedPng dark = screenshot(kPhone);
  EXPECT_GT(darkShare(dark), 0.8);

  must({"ui", "booted", "content_size", "accessibility-extra-extra-extra-large"});
  foundation::DecodedPng large = screenshot(kPhone);
  EXPECT_LT(darkShare(large), darkShare(dark)) << "larger text covers more of the screen";

  must({"boot", kPad});
  foundation::DecodedPng pad = screenshot(kPad);
  EXPECT_EQ(std::pair(pad.width, pad.height), std::pair(1640, 2360));
  must({"boot", kVision});
  foundation::DecodedPng vision = screenshot(kVision);
  EXPECT_EQ(std::pair(vision.width, vision.height), std::pair(2560, 1440));
}

// The texts that text recognition reads from a framebuffer, and the errors the standard rules find there.
struct Reading {
  std::vector<std::string> texts;
  std::vector<std::string> errors;
};

Reading readFramebuffer(const std::filesystem::path& file, double scale) {
  witness::TesseractRecognizer recognizer;
  witness::VisionInspector inspector(file.parent_path(), recognizer);
  PixelRaster raster = witness::WindowCapture::decode(file);
  witness::WindowInfo window;
  window.width = double(raster.width()) / scale;
  window.height = double(raster.height()) / scale;
  window.title = "screen";
  SemanticNode tree = witness::VisionInspector::assembleTree(window, inspector.recognize(file, true));
  tree = ColorSampler::annotate(tree, raster, scale, 0, 0, std::nullopt);
  LintContext context = LintContext::macOS(tree.frame, "screen");
  context.requiresProbedNodes = false;
  Quorbel quorbel = RuleEngine::run(RuleEngine::standardRules(), tree, context, false);
  Reading reading;
  for (const SemanticNode* node : tree.flattened())
    if (node->text) reading.texts.push_back(*node->text);
  for (const Finding& finding : quorbel.findings)
    if (finding.severity == Finding::Severity::error) reading.errors.push_back(finding.rule + ": " + finding.message);
  return reading;
}

TEST_F(SimStandinTest, EveryScreenReadsCleanly) {
  // Text recognition must read each screen's texts, and nothing on it may
  // look like a box that overlaps them, so that a verify of it passes.
  struct Screen {
    std::string name;
    std::vector<std::vector<std::string>> calls;
    std::vector<std::string> texts;
  };
  const std::vector<Screen> screens{
      {"home", {}, {"Home", "Settings", "Browser"}},
      {"settings", {{"launch", "booted", "dev.quorbelui.sim.settings"}}, {"Settings", "Sign in", "Welcome"}},
      {"dark settings",
       {{"ui", "booted", "appearance", "dark"}, {"ui", "booted", "content_size", "accessibility-extra-extra-extra-large"}},
       {"Settings", "Sign in", "Welcome"}},
      {"browser", {{"openurl", "booted", "https://example.com/"}}, {"Browser", "example.com"}},
  };
  for (const Screen& screen : screens) {
    for (const auto& call : screen.calls) must(call);
    if (screen.name == "settings") {
      // Signing in is a tap in the app; here the state file says it happened.
      std::string state = devicesText();
      const std::string signedOut = "\"signedIn\": false";
      std::size_t at = state.find(signedOut);
      ASSERT_NE(at, std::string::npos) << state;
      foundation::writeFileAtomically(home / "devices.json", state.replace(at, signedOut.size(), "\"signedIn\": true"));
    }
    std::filesystem::path file = scratch / (screen.name + ".png");
    must({"io", "booted", "screenshot", "--type=png", file.string()});
    Reading reading = readFramebuffer(file, 3);
    for (const std::string& text : screen.texts)
      EXPECT_TRUE(std::any_of(reading.texts.begin(), reading.texts.end(),
                              [&](const std::string& read) { return read.find(text) != std::string::npos; }))
          << screen.name << ": " << text;
    EXPECT_EQ(reading.errors, std::vector<std::string>()) << screen.name;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
