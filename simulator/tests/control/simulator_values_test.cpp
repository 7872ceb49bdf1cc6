#include <gtest/gtest.h>

#include <string>

#include "simulator/control/simulator_bundle_id.hpp"
#include "simulator/control/simulator_failure.hpp"
#include "simulator/control/simulator_presets.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using SimulatorRuntime::Failure;

TEST(SimulatorBundleID, AcceptsTrimmedIdentifiers) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"com.example.App", "com.example.App"},
      {"  dev.quorbelui.sim.settings\n", "dev.quorbelui.sim.settings"},
      {"\u00a0a.b\u2028", "a.b"},  // Unicode blanks and line separators trim too
      {"a_b.c-d", "a_b.c-d"},
      {"a." + std::string(253, 'x'), "a." + std::string(253, 'x')},  // 255 bytes
  };
  for (const Case& c : cases) EXPECT_EQ(SimulatorRuntime::validateBundleID(c.input), c.expected) << c.input;
}

TEST(SimulatorBundleID, RefusesAndQuotesTheInputUnchanged) {
  const std::string refused[] = {
      "",
      "   ",
      "nodot",
      ".com.example",
      "com.example.",
      "-com.example",
      "com.exämple",
      "com example.app",
      "a." + std::string(254, 'x'),  // 256 bytes
  };
  for (const std::string& input : refused) {
    try {
      SimulatorRuntime::validateBundleID(input);
      ADD_FAILURE() << "accepted: " << input;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.errorCase(), Failure::Case::invalidBundleID);
      EXPECT_EQ(std::string(failure.what()), "invalid simulator bundle identifier '" + input + "'");
    }
  }
  try {
    SimulatorRuntime::validateBundleID(std::string("a.b\0c", 5));
    ADD_FAILURE() << "accepted a NUL";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.payload(), std::string("a.b\0c", 5));
  }
  try {
    SimulatorRuntime::validateBundleID(" .bad ");
    ADD_FAILURE();
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.what()), "invalid simulator bundle identifier ' .bad '");
  }
}

TEST(SimulatorFailure, DescribesEveryCase) {
  struct Case {
    Failure failure;
    const char* text;
  };
  const Case cases[] = {
      {Failure::simctlUnavailable("exit 3"), "xcrun simctl is unavailable or returned malformed JSON: exit 3"},
      {Failure::noBootedSimulator("booted"),
       "no booted iOS/visionOS simulator matched 'booted'; boot one with `xcrun simctl boot <device>`"},
      {Failure::appLaunchFailed("a.b", "exit 1"), "could not launch 'a.b' on simulator: exit 1"},
      {Failure::screenshotFailed("no file"), "simulator framebuffer capture failed: no file"},
      {Failure::captureLacksContent("iPhone 15 Pro"),
       "simulator 'iPhone 15 Pro' produced a single uniform-colour framebuffer with no UI content"},
      {Failure::invalidAppearance("DARK"), "invalid simulator appearance 'DARK'; expected 'light' or 'dark'"},
      {Failure::invalidContentSize("Large"), "invalid simulator content_size 'Large'"},
      {Failure::invalidAction("x"), "invalid simulator action: x"},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(c.failure.what()), c.text);
  EXPECT_EQ(Failure::appLaunchFailed("a.b", "x"), Failure::appLaunchFailed("a.b", "x"));
  EXPECT_FALSE(Failure::appLaunchFailed("a.b", "x") == Failure::appLaunchFailed("a.b", "y"));
  EXPECT_FALSE(Failure::invalidAppearance("x") == Failure::invalidContentSize("x"));
}

TEST(SimulatorPresets, ReadOnlyExactRawValues) {
  EXPECT_EQ(simulatorContentSizeFromText("accessibility-extra-extra-extra-large"),
            SimulatorContentSize::accessibilityExtraExtraExtraLarge);
  EXPECT_EQ(simulatorContentSizeFromText("extra-small"), SimulatorContentSize::extraSmall);
  EXPECT_EQ(rawValue(SimulatorContentSize::extraExtraLarge), "extra-extra-large");
  EXPECT_EQ(simulatorAppearanceFromText("dark"), SimulatorAppearance::dark);
  EXPECT_EQ(simulatorActionFromText("open_url"), SimulatorAction::openURL);
  EXPECT_EQ(rawValue(SimulatorAction::contentSize), "content_size");
  for (const char* text : {"Large", "large ", "", "extraLarge", "DARK", "auto"}) {
    EXPECT_EQ(simulatorContentSizeFromText(text), std::nullopt) << text;
    EXPECT_EQ(simulatorAppearanceFromText(text), std::nullopt) << text;
  }
  EXPECT_EQ(simulatorActionFromText("openURL"), std::nullopt);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
