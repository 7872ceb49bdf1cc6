#include "witness/launcher/app_launcher.hpp"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/accessibility/client/memory_element_source.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::witness {
namespace {
namespace QUORBELUI_TEST_UNIT {

using Args = std::vector<std::string>;

TEST(AppLauncherVariants, BuildsArgumentsAndKnowsWhatTheHostShows) {
  EXPECT_EQ(AppLauncher::variantArguments("de_DE", "Dark"),
            (Args{"-AppleLanguages", "(de-DE)", "-AppleLocale", "de_DE", "-AppleInterfaceStyle", "Dark"}));
  EXPECT_EQ(AppLauncher::variantArguments("en_US", std::nullopt),
            (Args{"-AppleLanguages", "(en-US)", "-AppleLocale", "en_US"}));
  EXPECT_EQ(AppLauncher::variantArguments(std::nullopt, "LIGHT"), (Args{"-NSRequiresAquaSystemAppearance", "YES"}));
  EXPECT_EQ(AppLauncher::variantArguments(std::nullopt, "dArK"), (Args{"-AppleInterfaceStyle", "Dark"}));
  EXPECT_EQ(AppLauncher::variantArguments(std::nullopt, std::nullopt), Args{});

  for (bool dark : {false, true}) {
    EXPECT_TRUE(AppLauncher::realises(std::nullopt, dark));
    EXPECT_TRUE(AppLauncher::realises("light", dark));
    EXPECT_EQ(AppLauncher::realises("DARK", dark), dark);
  }
  const char* saved = std::getenv("QUORBELUI_HOST_APPEARANCE");
  std::string before = saved != nullptr ? saved : "";
  ::setenv("QUORBELUI_HOST_APPEARANCE", "Dark", 1);
  EXPECT_TRUE(AppLauncher::hostIsDark());
  ::setenv("QUORBELUI_HOST_APPEARANCE", "light", 1);
  EXPECT_FALSE(AppLauncher::hostIsDark());
  ::unsetenv("QUORBELUI_HOST_APPEARANCE");
  EXPECT_FALSE(AppLauncher::hostIsDark());
  if (saved != nullptr) ::setenv("QUORBELUI_HOST_APPEARANCE", before.c_str(), 1);
}

TEST(AppLauncherVariants, RefusesWhatIsNotAnExecutableFile) {
  quorbelui::testing::TemporaryFolder scratch{"launcher"};
  platform::accessibility::MemoryElementSource source;
  AXReader reader(source);
  AppLauncher launcher(reader, scratch / "bus");
  std::filesystem::path plain = scratch / "notes.txt";
  { std::ofstream(plain) << "text"; }
  for (const std::filesystem::path& path : {std::filesystem::path(scratch.path()), plain, scratch / "missing"}) {
    try {
      launcher.launch(path, {}, {}, Surface::window(0), 1);
      ADD_FAILURE() << path;
    } catch (const AppLauncher::Failure& failure) {
      EXPECT_EQ(failure.description(), path.string() + " is not an application bundle");
    }
  }
  EXPECT_EQ(AppLauncher::Failure::launchFailed("No such file").description(), "could not launch the app: No such file");
  EXPECT_EQ(AppLauncher::Failure::neverReadable("no read attempted").description(),
            "the launched app never published a readable surface: no read attempted");
}

TEST(AppLauncherVariants, AnInstanceThatExitsEndsTheWaitAtOnce) {
  quorbelui::testing::TemporaryFolder scratch{"launcher"};
  platform::accessibility::MemoryElementSource source;
  AXReader reader(source);
  AppLauncher launcher(reader, scratch / "bus");
  // Far longer than any run of this test: only the exit can end the wait in time.
  try {
    launcher.launch("/bin/sh", {"-c", "exit 3"}, {}, Surface::window(0), 120);
    ADD_FAILURE() << "launched";
  } catch (const AppLauncher::Failure& failure) {
    EXPECT_EQ(failure.description(), "the launched app never published a readable surface: it exited with status 3");
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::witness
