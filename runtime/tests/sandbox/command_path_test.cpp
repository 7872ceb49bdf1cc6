#include "runtime/sandbox/command_path.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "testing/file_fixtures.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

bool systemInstallPresent() {
  return isExecutableFile("/usr/local/bin/quorbelui") || isExecutableFile("/usr/bin/quorbelui");
}

TEST(CommandPathTest, UserGivenPathsAreTrimmedAndMadeAbsoluteWithoutLookingAtThem) {
  quorbelui::testing::TemporaryFolder home;
  struct Case {
    const char* title;
    std::optional<std::string> override_;
    std::map<std::string, std::string> environment;
    std::string expected;
  };
  std::string cwd = fs::current_path().string();
  const std::vector<Case> cases = {
      {"override", std::string(" /opt/q \n"), {{"QUORBELUI_BIN", "/env/q"}}, "/opt/q"},
      {"blank override falls through", std::string(" \t\n"), {{"QUORBELUI_BIN", "\t/env/q\n"}}, "/env/q"},
      {"relative override", std::string("bin/q"), {}, cwd + "/bin/q"},
      {"relative variable", std::nullopt, {{"QUORBELUI_BIN", "sub/q "}}, cwd + "/sub/q"},
  };
  for (const Case& c : cases) {
    CommandPath path = resolveCommandPath(c.override_, c.environment, home.path(), std::nullopt);
    EXPECT_EQ(path.path, c.expected) << c.title;
    EXPECT_TRUE(path.givenByUser) << c.title;
  }
}

// A bare name is found as a shell finds it, first on PATH; a name found
// nowhere stays bare, for the harness to find on its own PATH.
TEST(CommandPathTest, BareNamesAreLookedUpOnThePath) {
  quorbelui::testing::TemporaryFolder folder;
  fs::path bin = folder / "bin";
  testing::writeFile(bin / "quorbelui", "#!/bin/sh\n", 0755);
  testing::writeFile(folder / "plain/quorbelui", "#!/bin/sh\n", 0644);
  const std::string path = "/nonexistent:" + (folder / "plain").string() + ":" + bin.string();
  std::string cwd = fs::current_path().string();
  struct Case {
    const char* title;
    std::optional<std::string> override_;
    std::map<std::string, std::string> environment;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"override", std::string(" quorbelui\n"), {{"PATH", path}}, (bin / "quorbelui").string()},
      {"variable", std::nullopt, {{"PATH", path}, {"QUORBELUI_BIN", "quorbelui"}}, (bin / "quorbelui").string()},
      {"found nowhere", std::string("quorbelui-none"), {{"PATH", path}}, "quorbelui-none"},
      {"found nowhere, trimmed", std::nullopt, {{"PATH", path}, {"QUORBELUI_BIN", " quorbelui-none\n"}},
       "quorbelui-none"},
      {"a slash means a path", std::string("./quorbelui"), {{"PATH", path}}, cwd + "/./quorbelui"},
  };
  for (const Case& c : cases) {
    CommandPath found = resolveCommandPath(c.override_, c.environment, folder / "home", std::nullopt);
    EXPECT_EQ(found.path, c.expected) << c.title;
    EXPECT_TRUE(found.givenByUser) << c.title;
  }
}

TEST(CommandPathTest, FoundPathsMustBeExecutableFiles) {
  if (systemInstallPresent()) GTEST_SKIP() << "a system-wide quorbelui is installed";
  quorbelui::testing::TemporaryFolder folder;
  fs::path home = folder / "home";
  EXPECT_EQ(resolveCommandPath(std::nullopt, {{"QUORBELUI_BIN", "  "}}, home, std::nullopt).path, "quorbelui");

  fs::path binary = folder / "real/quorbelui";
  testing::writeFile(binary, "#!/bin/sh\n", 0644);
  fs::path link = folder / "link";
  fs::create_symlink(binary, link);
  EXPECT_EQ(resolveCommandPath(std::nullopt, {}, home, link).path, "quorbelui") << "not executable";
  ::chmod(binary.c_str(), 0755);
  CommandPath running = resolveCommandPath(std::nullopt, {}, home, link);
  EXPECT_EQ(running.path, binary.string()) << "the link's target";
  EXPECT_FALSE(running.givenByUser);
  EXPECT_EQ(resolveCommandPath(std::nullopt, {}, home, folder / "real").path, "quorbelui") << "a folder";

  fs::path installed = home / ".local/bin/quorbelui";
  testing::writeFile(installed, "#!/bin/sh\n", 0755);
  EXPECT_EQ(resolveCommandPath(std::nullopt, {}, home, link).path, installed.string());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
