#include "runtime/environment/command_environment.hpp"

#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/foundation/digest.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {
namespace fs = std::filesystem;

using quorbelui::testing::TemporaryFolder;

fs::path passwordHome() { return fs::path(::getpwuid(::getuid())->pw_dir); }

TEST(CommandEnvironmentTest, StandardIsBare) {
  CommandEnvironment environment = CommandEnvironment::standard("/work/app");
  EXPECT_FALSE(environment.projectRoot());
  EXPECT_FALSE(environment.usesFallbackCatalog());
  EXPECT_EQ(environment.pixelArtifactRoot(), fs::path("/work/app/logs/pixel-renders/"));
  EXPECT_NE(dynamic_cast<StandardOutput*>(&environment.output()), nullptr);
  EXPECT_TRUE(environment.engine().allowsExternalWitness());
  EXPECT_TRUE(environment.engine().registry().entries().empty());
  EXPECT_EQ(environment.engine().baselines().directory(), fs::path("/work/app/quorbel-baselines"));
  EXPECT_EQ(environment.engine().baselines().auditLog(), fs::path("/work/app/logs/baseline-audit.log"));
}

TEST(CommandEnvironmentTest, ABoundEnvironmentIsSeenOnItsThreadWhileTheBindingLives) {
  auto captured = std::make_shared<CapturedOutput>();
  QuorbelEngine engine(probe::ScenarioRegistry({}), BaselineStore::standard("/project"), false, nullptr);
  {
    EnvironmentOverride binding(CommandEnvironment(true, engine, captured, "/project/logs/pixel-renders/", "/project"));
    CommandEnvironment bound = CommandEnvironment::standard("/nonexistent-folder");
    EXPECT_EQ(&bound.output(), captured.get());
    EXPECT_EQ(bound.pixelArtifactRoot(), fs::path("/project/logs/pixel-renders/"));
    EXPECT_EQ(bound.engine().baselines().directory(), fs::path("/project/quorbel-baselines"));
    EXPECT_TRUE(bound.usesFallbackCatalog());

    bool otherThreadSawIt = true;
    std::thread([&] { otherThreadSawIt = CommandEnvironment::standard("/x").usesFallbackCatalog(); }).join();
    EXPECT_FALSE(otherThreadSawIt);
  }
  EXPECT_FALSE(CommandEnvironment::standard("/x").usesFallbackCatalog());
  EXPECT_EQ(EnvironmentOverride::current(), nullptr);
}

// A run given its own HOME (CI, a temporary home) keeps its pixel cache and
// its daemon sockets there, and never reaches the user's daemon.
TEST(CommandEnvironmentTest, ThePixelCacheAndTheDaemonSocketsFollowAnAbsoluteHome) {
  struct Case {
    const char* home;
    fs::path expected;
  };
  const std::vector<Case> cases = {{"/nonexistent-home", "/nonexistent-home"}, {"relative/home", passwordHome()},
                                   {"", passwordHome()}, {nullptr, passwordHome()}};
  for (const Case& c : cases) {
    if (c.home)
      ::setenv("HOME", c.home, 1);
    else
      ::unsetenv("HOME");
    const char* title = c.home ? c.home : "unset";
    CommandEnvironment environment = CommandEnvironment::standard("/work/app");
    EXPECT_EQ(environment.pixelCacheHome(), c.expected) << title;
    EXPECT_EQ(environment.daemonSocketPath(), (c.expected / ".quorbelui/daemon.sock").string()) << title;
    EXPECT_EQ(fs::path(CommandEnvironment::daemonSocketPath(fs::path("/work/app"))).parent_path(),
              c.expected / ".quorbelui")
        << title;
  }
}

TEST(CommandEnvironmentTest, ProjectSocketsFollowTheResolvedFolder) {
  TemporaryFolder scratch("quorbelui-env");
  fs::create_directory(scratch.path() / "real");
  fs::create_directory(scratch.path() / "other");
  fs::create_directory_symlink(scratch.path() / "real", scratch.path() / "link");
  std::string real = CommandEnvironment::daemonSocketPath(scratch.path() / "real");
  EXPECT_EQ(CommandEnvironment::daemonSocketPath(scratch.path() / "link"), real);
  EXPECT_EQ(CommandEnvironment::daemonSocketPath(scratch.path() / "real/"), real);
  EXPECT_NE(CommandEnvironment::daemonSocketPath(scratch.path() / "other"), real);

  fs::path resolved = fs::canonical(scratch.path() / "real");
  char digits[17];
  std::snprintf(digits, sizeof digits, "%llx", static_cast<unsigned long long>(foundation::fnv1a64(resolved.string())));
  EXPECT_EQ(fs::path(real).filename(), "project-" + std::string(digits) + ".sock");
}

TEST(CommandEnvironmentTest, TheHashIsNotZeroPadded) {
  // Find a folder name whose hash has a zero high nibble.
  fs::path root;
  for (int n = 0;; ++n) {
    root = "/nonexistent-project-" + std::to_string(n);
    if (foundation::fnv1a64(root.string()) >> 60 == 0) break;
  }
  std::string name = fs::path(CommandEnvironment::daemonSocketPath(root)).filename().string();
  std::string digits = name.substr(std::string("project-").size(), name.size() - 13);
  EXPECT_LT(digits.size(), 16u) << name;
  EXPECT_NE(digits.front(), '0') << name;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
