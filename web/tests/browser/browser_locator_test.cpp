#include "web/browser/browser_locator.hpp"

#include <set>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using BrowserLocator::Channel;

const std::vector<Channel> kChannels = {{"Google Chrome stable", "/opt/chrome"}, {"Chromium", "/opt/chromium"}};
constexpr const char* kKey = "QUORBELUI_WEB_BROWSER";
constexpr const char* kNotFound =
    "no Chromium-channel browser found; searched: Google Chrome stable, Chromium. Set QUORBELUI_WEB_BROWSER to an "
    "explicit path to override.";

struct LocateCase {
  const char* name;
  EnvironmentTable environment;
  EnvironmentTable processEnvironment;
  std::set<std::string> installed;
  bool headed;
  // The chosen path, or empty when `error` is the expected error's text.
  std::string chosen;
  std::string error;
  std::vector<std::string> tested;
};

std::vector<LocateCase> locateCases() {
  const std::string shell = "/opt/chrome-headless-shell/chrome";
  const std::string upper = "/opt/HEADLESS-SHELL/chrome";
  return {
      {"own table wins over the process's",
       {{kKey, "/opt/mine"}},
       {{kKey, "/opt/theirs"}},
       {"/opt/mine", "/opt/theirs"},
       false,
       "/opt/mine",
       "",
       {"/opt/mine"}},
      {"process table when the own table lacks the key",
       {{"OTHER", "x"}},
       {{kKey, "/opt/theirs"}},
       {"/opt/theirs"},
       false,
       "/opt/theirs",
       "",
       {"/opt/theirs"}},
      {"empty override refuses without searching",
       {{kKey, ""}},
       {},
       {"/opt/chrome"},
       false,
       "",
       "QUORBELUI_WEB_BROWSER override '' is not an executable file; refusing to fall back to the search table.",
       {""}},
      {"missing override does not fall back",
       {},
       {{kKey, "/opt/gone"}},
       {"/opt/chrome"},
       true,
       "",
       "QUORBELUI_WEB_BROWSER override '/opt/gone' is not an executable file; refusing to fall back to the search "
       "table.",
       {"/opt/gone"}},
      {"headless-only override is used headless",
       {{kKey, shell}},
       {},
       {shell, "/opt/chrome"},
       false,
       shell,
       "",
       {shell}},
      {"headless-only override is passed over headed",
       {{kKey, shell}},
       {},
       {shell, "/opt/chrome"},
       true,
       "/opt/chrome",
       "",
       {"/opt/chrome"}},
      {"the marker is case-sensitive", {{kKey, upper}}, {}, {upper, "/opt/chrome"}, true, upper, "", {upper}},
      {"first installed channel, later ones untested",
       {},
       {},
       {"/opt/chrome", "/opt/chromium"},
       false,
       "/opt/chrome",
       "",
       {"/opt/chrome"}},
      {"second channel", {}, {}, {"/opt/chromium"}, true, "/opt/chromium", "", {"/opt/chrome", "/opt/chromium"}},
      {"nothing installed", {}, {}, {}, false, "", kNotFound, {"/opt/chrome", "/opt/chromium"}},
      {"headed with a headless-only override and nothing installed",
       {{kKey, shell}},
       {},
       {shell},
       true,
       "",
       kNotFound,
       {"/opt/chrome", "/opt/chromium"}},
  };
}

TEST(BrowserLocatorTest, ChoosesOverrideOrFirstInstalledChannel) {
  for (const LocateCase& c : locateCases()) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> tested;
    auto fileExists = [&](const std::string& path) {
      tested.push_back(path);
      return c.installed.count(path) > 0;
    };
    auto run = [&] {
      return c.headed ? BrowserLocator::locateHeaded(c.environment, c.processEnvironment, kChannels, fileExists)
                      : BrowserLocator::locate(c.environment, c.processEnvironment, kChannels, fileExists);
    };
    if (c.error.empty()) {
      EXPECT_EQ(run(), std::filesystem::path(c.chosen));
    } else {
      try {
        run();
        ADD_FAILURE() << "no error";
      } catch (const WebBrowserError& error) {
        EXPECT_EQ(error.what(), c.error);
      }
    }
    EXPECT_EQ(tested, c.tested);
  }
}

TEST(BrowserLocatorTest, EmptyChannelListSearchesNothing) {
  try {
    BrowserLocator::locate({}, {}, {}, [](const std::string&) { return true; });
    FAIL() << "no error";
  } catch (const WebBrowserError& error) {
    EXPECT_EQ(error.errorCase(), WebBrowserError::Case::browserNotFound);
    EXPECT_EQ(std::string(error.what()),
              "no Chromium-channel browser found; searched: . Set QUORBELUI_WEB_BROWSER to an explicit path to "
              "override.");
  }
}

TEST(BrowserLocatorTest, RelativeOverrideIsTakenFromTheCurrentDirectory) {
  auto always = [](const std::string&) { return true; };
  EXPECT_EQ(BrowserLocator::locate({{kKey, "bin/browser"}}, {}, kChannels, always),
            std::filesystem::current_path() / "bin/browser");
}

TEST(BrowserLocatorTest, TableNamesTheTwoLinuxChannels) {
  EXPECT_EQ(BrowserLocator::candidateChannels(),
            (std::vector<Channel>{{"Google Chrome stable", "/usr/bin/google-chrome-stable"},
                                  {"Chromium", "/usr/bin/chromium"}}));
}

TEST(ExecutableFileTest, OnlyExecutableRegularFilesPass) {
  testing::TemporaryFolder folder;
  foundation::writeFileAtomically(folder / "program", "#!/bin/sh\n", 0755);
  foundation::writeFileAtomically(folder / "data", "x", 0644);
  std::filesystem::create_directory(folder / "folder");
  EXPECT_TRUE(isExecutableFile((folder / "program").string()));
  for (const char* name : {"data", "folder", "missing"})
    EXPECT_FALSE(isExecutableFile((folder / name).string())) << name;
  EXPECT_FALSE(isExecutableFile(""));
}

TEST(ProcessEnvironmentTest, ReadsThisProcesssVariables) {
  ::setenv("QUORBELUI_TEST_VARIABLE", "a=b", 1);
  EnvironmentTable table = currentProcessEnvironment();
  ::unsetenv("QUORBELUI_TEST_VARIABLE");
  EXPECT_EQ(table["QUORBELUI_TEST_VARIABLE"], "a=b");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
