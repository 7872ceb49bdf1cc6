#include "workbench/core/setup/workbench_setup_installer.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "server/mcp/verified_builds.hpp"
#include "platform/foundation/digest.hpp"
#include "testing/build_paths.hpp"
#include "workbench/core/setup/workbench_setup_error.hpp"
#include "workbench/core/tests/setup/setup_fixture.hpp"

namespace quorbelui::workbench {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using workbench::testing::SetupHome;

void write(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  foundation::writeFileAtomically(path, text);
}

TEST(WorkbenchSetupInstaller, PathTestReadsPathThenTheThreeProfiles) {
  struct Row {
    const char* label;
    std::string path;
    const char* profile;
    const char* text;
    bool configured;
  };
  SetupHome probe;
  const std::string localBin = (probe.home / ".local/bin").string();
  const Row rows[] = {
      {"absolute entry", "/usr/bin:" + localBin, nullptr, nullptr, true},
      {"tilde entry", "~/.local/bin::/bin", nullptr, nullptr, true},
      {"trailing slash is another entry", "/usr/bin:" + localBin + "/", nullptr, nullptr, false},
      {"comment in .zshrc", "/usr/bin", ".zshrc", "# .local/bin later\n", true},
      {".bash_profile counts too", "/usr/bin", ".bash_profile", "PATH=$HOME/.local/bin:$PATH\n", true},
      {"other profile text", "/usr/bin", ".zprofile", "export EDITOR=vi\n", false},
      {"not UTF-8", "/usr/bin", ".zprofile", "\xff .local/bin", false},
      {"nothing", "/usr/bin", nullptr, nullptr, false},
  };
  for (const Row& row : rows) {
    SetupHome setup;
    if (row.profile) write(setup.home / row.profile, row.text);
    std::string path = row.path;
    if (auto at = path.find(localBin); at != std::string::npos)
      path.replace(at, localBin.size(), (setup.home / ".local/bin").string());
    EXPECT_EQ(setup.installer(path).isPathConfigured(), row.configured) << row.label;
  }
}

TEST(WorkbenchSetupInstaller, PathLinesAreAddedOnceAndNeverOverOtherContent) {
  SetupHome setup;
  write(setup.home / ".zshrc", "alias l=ls");
  fs::create_symlink(setup.home / "elsewhere", setup.home / ".bash_profile");
  auto installer = setup.installer();
  EXPECT_TRUE(installer.ensurePathLines());
  const std::string block = "# Added by QuorbelUI\nexport PATH=\"$HOME/.local/bin:$PATH\"\n";
  EXPECT_EQ(foundation::readFile(setup.home / ".zprofile"), block);
  EXPECT_EQ(foundation::readFile(setup.home / ".zshrc"), "alias l=ls\n" + block);
  EXPECT_FALSE(installer.ensurePathLines());
  EXPECT_EQ(foundation::readFile(setup.home / ".zprofile"), block);

  SetupHome other;
  fs::create_symlink(other.root / "target", other.home / ".zshrc");
  write(other.home / ".zprofile", "\xfe\xff binary");
  EXPECT_FALSE(other.installer().ensurePathLines()) << "a link and a non-UTF-8 profile are left alone";
  EXPECT_EQ(foundation::readFile(other.home / ".zprofile"), "\xfe\xff binary");
}

TEST(WorkbenchSetupInstaller, AgentDetection) {
  struct Row {
    std::vector<const char*> homePaths;
    std::vector<const char*> applications;
    std::vector<std::string> detected;
  };
  const Row rows[] = {
      {{}, {}, {}},
      {{}, {"Xcode.app"}, {"codex"}},
      {{".gemini"}, {}, {"gemini"}},
      {{".gemini/config"}, {}, {"antigravity", "gemini"}},
      {{".claude.json", ".kimi"}, {"Zed.app"}, {"claude", "zed", "kimi"}},
      {{".config/Code"}, {}, {"vscode"}},
      {{".grok-bot", ".config/grok-bot"}, {}, {}},
  };
  for (const Row& row : rows) {
    SetupHome setup;
    for (const char* path : row.homePaths) fs::create_directories(setup.home / path);
    for (const char* app : row.applications) fs::create_directories(setup.applications / app);
    std::vector<std::string> detected;
    auto installer = setup.installer();
    for (const auto& item : installer.listAgents((setup.helpers / "quorbelui").string())) {
      if (item.detected) detected.push_back(item.id);
      EXPECT_FALSE(item.configured) << item.id;
    }
    EXPECT_EQ(detected, row.detected) << (row.homePaths.empty() ? "" : row.homePaths[0]);
    EXPECT_EQ(installer.listAgents("x").size(), 9u);
  }
}

TEST(WorkbenchSetupInstaller, TargetsResolveInOrderWithoutRepeatsOrUnofferedHarnesses) {
  SetupHome setup;
  auto installer = setup.installer();
  using cli::PluginHarness;
  EXPECT_EQ(installer.resolveTargets(std::vector<std::string>{"kimi", "claude", "kimi", "grok-bot", "x", "Claude"}),
            (std::vector<PluginHarness>{PluginHarness::kimi, PluginHarness::claude}));
  EXPECT_TRUE(installer.resolveTargets(std::vector<std::string>{}).empty());
  EXPECT_EQ(installer.resolveTargets(std::nullopt), WorkbenchSetupInstaller::defaultTargets());
  fs::create_directories(setup.home / ".cursor");
  EXPECT_EQ(installer.resolveTargets(std::nullopt), std::vector<PluginHarness>{PluginHarness::cursor});
}

// A folder whose every ancestor is owned by root or this user and writable
// by neither group nor others: the build folder, else the home folder (a
// build below /tmp has a world-writable ancestor).
std::optional<fs::path> safelyOwnedBase() {
  std::vector<fs::path> candidates{quorbelui::testing::binaryDir()};
  if (const char* home = std::getenv("HOME")) candidates.emplace_back(home);
  for (const fs::path& candidate : candidates) {
    std::error_code error;
    fs::path path = fs::canonical(candidate, error);
    if (error) continue;
    bool safe = true;
    for (;; path = path.parent_path()) {
      struct stat status;
      safe = ::lstat(path.c_str(), &status) == 0 && (status.st_uid == 0 || status.st_uid == ::getuid()) &&
             (status.st_mode & 022) == 0;
      if (!safe || path == path.root_path()) break;
    }
    if (safe) return fs::canonical(candidate);
  }
  return std::nullopt;
}

TEST(WorkbenchSetupInstaller, SystemWidePlacementRefusals) {
  SetupHome setup;
  auto installer = setup.installer();
  quorbelui::testing::TemporaryFolder scratch{"workbench-place"};
  const std::optional<fs::path> base = safelyOwnedBase();
  if (!base) GTEST_SKIP() << "neither the build folder nor the home folder has a safely owned chain";
  const fs::path safe = *base / ("workbench-place-test-" + std::to_string(::getpid()));
  fs::create_directories(safe / "open");
  fs::permissions(safe, fs::perms(0755));
  fs::permissions(safe / "open", fs::perms(0775));
  struct Row {
    const char* label;
    fs::path folder;
    bool allowed;
  };
  const Row rows[] = {
      {"missing", safe / "missing", false},
      {"group-writable", safe / "open", false},
      {"below a world-writable ancestor", scratch.path(), false},
      {"a file", setup.helpers / "quorbelui", false},
  };
  for (const Row& row : rows) EXPECT_EQ(installer.mayPlaceSystemWide(row.folder), row.allowed) << row.label;
  if (::geteuid() != 0) {
    EXPECT_TRUE(installer.mayPlaceSystemWide(safe));
  } else {
    // As root, the helpers must be root's alone too: below /tmp they are not.
    EXPECT_FALSE(installer.mayPlaceSystemWide(safe));
    fs::create_directories(safe / "helpers");
    foundation::writeFileAtomically(safe / "helpers/quorbelui", "#!/bin/sh\n", 0755);
    WorkbenchSetupInstaller rooted(
        {safe / "helpers", setup.home, setup.applications, std::nullopt, std::nullopt, setup.environment()});
    EXPECT_TRUE(rooted.mayPlaceSystemWide(safe));
  }
  fs::remove_all(safe);
}

TEST(WorkbenchSetupInstaller, PlacingReplacesInOneStepOrNamesTheRenameFailure) {
  SetupHome setup;
  const fs::path bin = setup.home / ".local/bin";
  fs::create_directories(bin);
  write(bin / "quorbelui", "old");
  WorkbenchSetupInstaller::placeExecutable(setup.helpers / "quorbelui", bin / "quorbelui", false);
  EXPECT_EQ(fs::read_symlink(bin / "quorbelui"), setup.helpers / "quorbelui");
  WorkbenchSetupInstaller::placeExecutable(setup.helpers / "quorbelui", bin / "copy", true);
  EXPECT_EQ(fs::status(bin / "copy").permissions(), fs::perms(0755));
  EXPECT_FALSE(fs::is_symlink(bin / "copy"));

  fs::create_directories(bin / "folder");
  try {
    WorkbenchSetupInstaller::placeExecutable(setup.helpers / "quorbelui", bin / "folder", false);
    ADD_FAILURE() << "placed over a folder";
  } catch (const WorkbenchSetupError& error) {
    EXPECT_EQ(error.errorCase(), WorkbenchSetupError::Case::fileOperationFailed);
    EXPECT_STREQ(error.what(), "rename to folder failed (errno 21)");
  }
  std::size_t left = 0;
  for (const auto& item : fs::directory_iterator(bin)) left += item.path().filename().string().ends_with(".tmp");
  EXPECT_EQ(left, 0u) << "the temporary link is removed";
}

TEST(WorkbenchSetupInstaller, TheLedgerGainsOneAcceptedLinePerNewDigest) {
  SetupHome setup;
  auto installer = setup.installer();
  installer.recordVerifiedBuild(setup.helpers / "quorbelui", "quorbelui");
  installer.recordVerifiedBuild(setup.helpers / "quorbelui", "quorbelui");
  const std::string digest = foundation::sha256OfFile(setup.helpers / "quorbelui").sha256;
  const cli::VerifiedBuilds reader{installer.ledger().string(), ::getuid()};
  EXPECT_EQ(reader.refusal(digest), std::nullopt);
  std::string text = foundation::readFile(installer.ledger());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  EXPECT_NE(text.find(R"("ci_run_id":"release-)"), std::string::npos);
  EXPECT_NE(text.find(R"(,"product":"quorbelui","sha256":")" + digest + "\"}\n"), std::string::npos);

  foundation::writeFileAtomically(installer.ledger(), "{\"sha256\":\"00\"}", 0600);
  installer.recordVerifiedBuild(setup.helpers / "quorbelui", "quorbelui");
  text = foundation::readFile(installer.ledger());
  EXPECT_TRUE(text.starts_with("{\"sha256\":\"00\"}\n{")) << "a missing final line feed is added first";

  foundation::writeFileAtomically(installer.ledger(), "\xff\xfe", 0600);
  installer.recordVerifiedBuild(setup.helpers / "quorbelui-discover", "quorbelui-discover");
  EXPECT_EQ(foundation::readFile(installer.ledger()), "\xff\xfe") << "a non-UTF-8 ledger is never rewritten";
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::workbench
