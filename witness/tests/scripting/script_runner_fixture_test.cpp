// The script runner's refusal to activate the fixture application, a child
// process serving its own bus, while its context menu is open.

#include <gtest/gtest.h>

#include "platform/accessibility/client/bus_element_source.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "testing/temporary_folder.hpp"
#include "witness/input/native_input.hpp"
#include "witness/reading/ax_reader.hpp"
#include "witness/scripting/apple_script_runner.hpp"
#include "witness/tests/failure_text.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using platform::accessibility::BusElementSource;
using platform::accessibility::testing::FixtureProcess;
using witness::testing::failureText;

TEST(WitnessFixtureScript, RefusesToActivateWhileAContextMenuIsOpen) {
  quorbelui::testing::TemporaryFolder scratch("witness-script");
  std::filesystem::path folder = scratch / "bus";
  FixtureProcess fixture(folder, {});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  BusElementSource source(folder);
  AppleScriptRunner::Options options;
  options.interpreter = scratch / "missing";  // a refusal starts nothing
  options.isScreenLocked = [] { return false; };
  options.hasOpenPopupMenu = [&](long pid) { return AppleScriptRunner::hasOpenPopupMenu(source, pid); };
  AppleScriptRunner runner(options);
  const std::string script = "tell application \"Fixture\" to activate";
  auto run = [&] { runner.run(script, "applescript", fixture.pid(), false, 5, {}); };

  EXPECT_FALSE(AppleScriptRunner::hasOpenPopupMenu(source, fixture.pid()));
  EXPECT_EQ(failureText(run), "osascript execution failed: No such file or directory");

  AXReader reader(source);
  SurfaceRead window = reader.readSurface(fixture.pid(), Surface::window(0));
  const SemanticNode* options_ = nullptr;
  for (const SemanticNode* node : window.tree.flattened())
    if (node->text == "Options") options_ = node;
  ASSERT_NE(options_, nullptr);
  NativeInput::onBus(folder).rightClick(
      NativeInput::Point::make(window.anchorOrigin.x + options_->frame.x + options_->frame.width / 2,
                               window.anchorOrigin.y + options_->frame.y + options_->frame.height / 2),
      fixture.pid());

  EXPECT_TRUE(AppleScriptRunner::hasOpenPopupMenu(source, fixture.pid()));
  EXPECT_EQ(failureText(run), "DO-029 safety refusal: target pid " + std::to_string(fixture.pid()) +
                                  " has an open popup AXMenu; AppleScript 'activate' deadlocks "
                                  "NSEventTrackingRunLoopMode until menu dismissal");
  EXPECT_FALSE(AppleScriptRunner::hasOpenPopupMenu(source, 1));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
