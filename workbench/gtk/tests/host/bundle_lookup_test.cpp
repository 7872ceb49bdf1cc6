#include "workbench/gtk/host/bundle_lookup.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/temporary_folder.hpp"
#include "workbench/gtk/shell/workbench_application.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

TEST(BundleLookup, mainBundleIsTheAppTreeOnlyForItsMacOSFolder) {
  struct Case {
    const char* executable;
    const char* bundle;
  };
  const Case cases[] = {
      {"/opt/QuorbelUI.app/Contents/MacOS/QuorbelUIWorkbench", "/opt/QuorbelUI.app"},
      {"/opt/QuorbelUI/Contents/MacOS/QuorbelUIWorkbench", "/opt/QuorbelUI/Contents/MacOS"},
      {"/opt/QuorbelUI.app/Contents/bin/QuorbelUIWorkbench", "/opt/QuorbelUI.app/Contents/bin"},
      {"/opt/QuorbelUI.app/MacOS/QuorbelUIWorkbench", "/opt/QuorbelUI.app/MacOS"},
      {"/usr/bin/QuorbelUIWorkbench", "/usr/bin"},
  };
  for (const Case& row : cases) EXPECT_EQ(mainBundleFor(row.executable), fs::path(row.bundle)) << row.executable;
}

TEST(BundleLookup, moduleBundleIsTheFirstCandidateFolderThatExists) {
  testing::TemporaryFolder folder("quorbelui-bundle-lookup");
  const fs::path bin = folder / "bin";
  fs::create_directories(bin);
  EXPECT_EQ(findModuleResourceBundle(bin), std::nullopt);

  // A file of the bundle's name is no bundle.
  std::ofstream(bin / "QuorbelUI_QuorbelUIWorkbench.bundle") << "x";
  EXPECT_EQ(findModuleResourceBundle(bin), std::nullopt);

  const fs::path shared = folder / "share/quorbelui/QuorbelUI_QuorbelUIWorkbench.bundle";
  fs::create_directories(shared);
  EXPECT_EQ(findModuleResourceBundle(bin), shared);

  const fs::path beside = bin / "resources/QuorbelUI_QuorbelUIWorkbench.bundle";
  fs::create_directories(beside);
  EXPECT_EQ(findModuleResourceBundle(bin), beside);

  // Inside an app tree the bundle path is fixed; the module lookup is not asked.
  const auto unused = +[]() -> const fs::path& { throw MissingPageBundle(); };
  EXPECT_EQ(pageBundleFolder("/opt/QuorbelUI.app", unused),
            fs::path("/opt/QuorbelUI.app/Contents/Resources/QuorbelUI_QuorbelUIWorkbench.bundle"));
  EXPECT_THROW(pageBundleFolder("/usr/bin", unused), MissingPageBundle);
}

TEST(BundleLookup, theCommandLineProgramIsTheHelpersOneOnlyWhenItCanRun) {
  testing::TemporaryFolder folder("quorbelui-bundle-lookup");
  const fs::path app = folder / "QuorbelUI.app";
  const fs::path executable = app / "Contents/MacOS/QuorbelUIWorkbench";
  const fs::path helper = app / "Contents/Helpers/quorbelui";
  const fs::path beside = app / "Contents/MacOS/quorbelui";
  EXPECT_EQ(commandLineProgram(app, executable), beside) << "no Helpers folder";
  fs::create_directories(helper.parent_path());
  std::ofstream(helper) << "#!/bin/sh\n";
  fs::permissions(helper, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(commandLineProgram(app, executable), beside) << "not executable";
  fs::permissions(helper, fs::perms::owner_all);
  EXPECT_EQ(commandLineProgram(app, executable), helper);
}

TEST(WorkbenchApplicationArguments, onlyTheFirstProjectOptionWithAPathCounts) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> project;
  };
  const Case cases[] = {
      {{"wb"}, std::nullopt},
      {{"wb", "--project"}, std::nullopt},
      {{"wb", "--project", "a", "--project", "b"}, "a"},
      {{"wb", "--verbose", "--project", "rel/dir"}, "rel/dir"},
      {{"wb", "--project=a"}, std::nullopt},
  };
  for (const Case& row : cases)
    EXPECT_EQ(WorkbenchApplication::projectArgument(row.arguments), row.project) << row.arguments.size();
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
