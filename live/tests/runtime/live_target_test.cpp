#include "live/runtime/live_target.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "live/tests/runtime/fake_live_services.hpp"
#include "witness/launcher/app_launcher_failure.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using Environment = std::map<std::string, std::string>;
using Lines = std::vector<std::string>;

using testing::thrownText;

const std::string kBadSurfaceTail = "' \u2014 use window:N, toolbar:N, menubar, extras or all";

TEST(LiveTargetTest, ParsesLaunchEnvironmentEntries) {
  EXPECT_EQ(LiveTarget::parseEnvironment({"A=1", "B=", "C=x=y", "A=2"}),
            (Environment{{"A", "2"}, {"B", ""}, {"C", "x=y"}}));
  EXPECT_EQ(LiveTarget::parseEnvironment({}), Environment{});
  for (std::string entry : {"=1", "A", ""})
    EXPECT_EQ(thrownText([&] {
                LiveTarget::parseEnvironment({"OK=1", entry});
              }),
              "--launch-env expects KEY=VALUE, got '" + entry + "'");
}

TEST(LiveTargetTest, ValidatesInOrderTargetThenLaunchOptionsThenSurface) {
  struct Case {
    LiveTarget target;
    std::string problem;
  };
  const std::string noTarget = "pass --pid <n> for a running app, or --app <path.app> to launch one";
  const std::string both = "pass --pid OR --app, not both";
  const std::string relaunch = "--launch-arg/--launch-env only apply to --app: a running pid cannot be relaunched";
  std::vector<Case> cases{
      {{std::nullopt, std::nullopt, {"-x"}, {}, 20, "dock"}, noTarget},
      {{7, std::string(), {"-x"}, {}, 20, "dock"}, both},
      {{7, std::nullopt, {"-x"}, {}, 20, "dock"}, relaunch},
      {{7, std::nullopt, {}, {{"A", "1"}}, 20, "window:0"}, relaunch},
      {{7, std::nullopt, {}, {}, 20, "dock"}, "unknown surface 'dock" + kBadSurfaceTail},
      {{std::nullopt, "/a", {"-x"}, {{"A", "1"}}, 20, "window:0"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(thrownText([&] { c.target.validate(); }), c.problem) << c.target.surface;

  for (std::string good : {"ALL", "window:0", "3", "toolbar:1", "MENUBAR", "menu-bar", "extras-menubar", "status"})
    EXPECT_EQ(thrownText([&] { LiveTarget{7, std::nullopt, {}, {}, 20, good}.validate(); }), "") << good;
  for (std::string bad : {"window:-1", "toolbar:", "dock", ""})
    EXPECT_EQ(thrownText([&] { LiveTarget{7, std::nullopt, {}, {}, 20, bad}.validate(); }),
              "unknown surface '" + bad + kBadSurfaceTail);

  LiveTarget all{7, std::nullopt, {}, {}, 20, "All"};
  EXPECT_EQ(all.resolvedSurface(), std::nullopt);
  EXPECT_EQ(all.singleSurface(), witness::Surface::window(0));
  all.surface = "menubar";
  EXPECT_EQ(all.resolvedSurface(), witness::Surface::menuBar());
}

TEST(LiveTargetTest, EndsOnlyTheInstancesItLaunched) {
  testing::FakeLive fake;
  LiveServices services = fake.services();
  LiveTarget running{42, std::nullopt, {}, {}, 20, "window:0"};
  EXPECT_EQ(running.withPid(services, {}, [](long pid) { return pid; }), 42);
  EXPECT_EQ(thrownText([&] { running.withPid(services, {}, [](long) -> int { throw std::runtime_error("boom"); }); }),
            "boom");
  EXPECT_EQ(fake.calls, Lines{}) << "a given pid is neither launched nor ended";

  LiveTarget app{std::nullopt, "/apps/X", {"--screen", "clean"}, {{"A", "1"}}, 5, "ALL"};
  EXPECT_EQ(app.withPid(services, {"-AppleLocale", "de_DE"}, [](long pid) { return pid; }), 100);
  EXPECT_EQ(fake.calls, (Lines{"launch /apps/X --screen clean -AppleLocale de_DE A=1 @window:0 5s", "terminate 100"}));

  fake.calls.clear();
  EXPECT_EQ(
      thrownText([&] { app.withPid(services, {}, [](long) -> int { throw std::runtime_error("read failed"); }); }),
      "read failed");
  EXPECT_EQ(fake.calls, (Lines{"launch /apps/X --screen clean A=1 @window:0 5s", "terminate 101"}));

  // Cancelled while the body runs: the body's cancellation leaves, the instance is still ended.
  fake.calls.clear();
  std::stop_source stop;
  EXPECT_EQ(thrownText([&] {
              app.withPid(
                  services, {},
                  [&](long) -> int {
                    stop.request_stop();
                    throw witness::AppLauncherFailure::cancelled();
                  },
                  stop.get_token());
            }),
            "the launch was cancelled");
  EXPECT_EQ(fake.calls, (Lines{"launch /apps/X --screen clean A=1 @window:0 5s", "terminate 102"}));

  // A launch that fails has nothing to end; a bad target launches nothing.
  fake.calls.clear();
  fake.failures["launch"] = [] { throw witness::AppLauncherFailure::neverReadable("no window"); };
  EXPECT_EQ(thrownText([&] { app.withPid(services, {}, [](long pid) { return pid; }); }),
            "the launched app never published a readable surface: no window");
  LiveTarget both{1, "/apps/X", {}, {}, 5, "window:0"};
  EXPECT_EQ(thrownText([&] { both.withPid(services, {}, [](long pid) { return pid; }); }),
            "pass --pid OR --app, not both");
  EXPECT_EQ(fake.calls, Lines{"launch /apps/X --screen clean A=1 @window:0 5s"});
}

TEST(LiveTargetTest, ReadsTheChosenSurfaceAndLeavesNoScratchFile) {
  testing::FakeLive fake;
  fake.tree.role = Role::Kind::button;
  LiveServices services = fake.services();
  LiveTarget target{42, std::nullopt, {}, {}, 20, "ALL"};
  EXPECT_EQ(target.readTree(services, 42, false).role, Role::Kind::button);
  target.surface = "window:1";
  target.readTree(services, 42, true);
  fake.failures["read-colors"] = [] { throw std::runtime_error("capture failed"); };
  EXPECT_EQ(thrownText([&] { target.readTree(services, 42, true); }), "capture failed");
  target.surface = "dock";
  EXPECT_EQ(thrownText([&] { target.readTree(services, 42, true); }), "unknown surface 'dock" + kBadSurfaceTail);

  EXPECT_EQ(fake.calls, (Lines{"read 42 window:0", "read-colors 42 window:1", "read-colors 42 window:1"}));
  ASSERT_EQ(fake.scratches.size(), 2u);
  for (std::size_t index = 0; index < fake.scratches.size(); ++index) {
    const std::filesystem::path& scratch = fake.scratches[index];
    EXPECT_EQ(scratch.parent_path(), std::filesystem::temp_directory_path());
    EXPECT_THAT(scratch.filename().string(),
                ::testing::MatchesRegex("quorbelui-colors-[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-"
                                        "[0-9A-F]{12}\\.png"));
    EXPECT_EQ(fake.scratchModes[index], std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(scratch)) << scratch;
  }
  EXPECT_NE(fake.scratches[0], fake.scratches[1]);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
