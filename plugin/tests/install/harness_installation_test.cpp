// Installing into each harness and scope, and reading the status back.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "plugin/install/plugin_command.hpp"
#include "plugin/install/plugin_failure.hpp"
#include "testing/file_fixtures.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using testing::modeOf;

class HarnessInstallationTest : public ::testing::Test {
 protected:
  PluginCommand request() const {
    return PluginCommand{PluginCommand::Status{},
                         folder_ / "home",
                         folder_ / "project",
                         {},
                         {{"XDG_CONFIG_HOME", (folder_ / "xdg").string()}},
                         {},
                         false};
  }
  // The written paths relative to the folder, with their modes.
  std::string files(const HarnessInstallResult& result) const {
    std::string text;
    for (const FileOperation& operation : result.files) {
      // Staged bundles are the export's business.
      if (operation.path.find("/.cursor/plugins/") != std::string::npos ||
          operation.path.find("/.quorbelui/plugin/") != std::string::npos)
        continue;
      char mode[8];
      std::snprintf(mode, sizeof mode, "%o", modeOf(operation.path));
      text += fs::path(operation.path).lexically_relative(folder_.path()).string() + " " + mode + "\n";
    }
    return text;
  }

  quorbelui::testing::TemporaryFolder folder_;
};

struct LayoutCase {
  PluginHarness harness;
  PluginScope scope;
  const char* files;
  std::size_t count;
  const char* note;
};

TEST_F(HarnessInstallationTest, EachHarnessWritesItsFilesWithTheirModesAndReadsAsConfigured) {
  const std::vector<LayoutCase> cases = {
      {PluginHarness::claude, PluginScope::user,
       "home/.claude.json 600\nhome/.claude/skills/quorbelui-verify/SKILL.md 644\n", 23,
       "MCP server registered in ~/.claude.json, skill installed, and marketplace bundle staged at "
       "~/.quorbelui/plugin."},
      {PluginHarness::claude, PluginScope::project,
       "project/.mcp.json 644\nproject/.claude/skills/quorbelui-verify/SKILL.md 644\n", 2, nullptr},
      {PluginHarness::antigravity, PluginScope::user,
       "home/.gemini/config/plugins/quorbelui/.antigravity-plugin/plugin.json 644\n"
       "home/.gemini/config/plugins/quorbelui/.antigravity-plugin/mcp_config.json 644\n"
       "home/.gemini/config/plugins/quorbelui/rules/AGENTS.md 644\n"
       "home/.gemini/config/plugins/quorbelui/skills/quorbelui-verify/SKILL.md 644\n",
       4, nullptr},
      {PluginHarness::antigravity, PluginScope::project,
       "project/.agents/plugins/quorbelui/plugin.json 644\nproject/.agents/plugins/quorbelui/mcp_config.json 644\n"
       "project/.agents/plugins/quorbelui/rules/AGENTS.md 644\n"
       "project/.agents/plugins/quorbelui/skills/quorbelui-verify/SKILL.md 644\n",
       4, nullptr},
      {PluginHarness::cursor, PluginScope::user,
       "home/.cursor/mcp.json 600\nhome/.cursor/skills/quorbelui-verify/SKILL.md 644\n", 23, nullptr},
      {PluginHarness::cursor, PluginScope::project,
       "project/.cursor/mcp.json 644\nproject/.cursor/rules/quorbelui.mdc 644\n"
       "project/.agents/skills/quorbelui-verify/SKILL.md 644\n",
       3, nullptr},
      {PluginHarness::codex, PluginScope::user,
       "home/.codex/config.toml 600\nhome/.codex/skills/quorbelui-verify/SKILL.md 644\n", 2, nullptr},
      {PluginHarness::codex, PluginScope::project,
       "project/.codex/config.toml 644\nproject/.agents/skills/quorbelui-verify/SKILL.md 644\n", 2, nullptr},
      {PluginHarness::gemini, PluginScope::user,
       "home/.gemini/extensions/quorbelui/gemini-extension.json 644\nhome/.gemini/extensions/quorbelui/rules/AGENTS.md "
       "644\n"
       "home/.gemini/extensions/quorbelui/skills/quorbelui-verify/SKILL.md 644\n",
       3, nullptr},
      {PluginHarness::windsurf, PluginScope::user, "home/.codeium/windsurf/mcp_config.json 600\n", 1, nullptr},
      {PluginHarness::vscode, PluginScope::user, "xdg/Code/User/mcp.json 600\n", 1, nullptr},
      {PluginHarness::vscode, PluginScope::project,
       "project/.vscode/mcp.json 644\nproject/.agents/skills/quorbelui-verify/SKILL.md 644\n", 2, nullptr},
      {PluginHarness::zed, PluginScope::user, "xdg/zed/settings.json 600\n", 1, nullptr},
      {PluginHarness::kimi, PluginScope::user,
       "home/.kimi/mcp.json 600\nhome/.kimi/skills/quorbelui-verify/SKILL.md 644\n", 2, nullptr},
      {PluginHarness::kimi, PluginScope::project,
       "project/.mcp.json 644\nproject/.agents/skills/quorbelui-verify/SKILL.md 644\n", 2, nullptr},
      {PluginHarness::grokBot, PluginScope::user,
       "home/.quorbelui/grok-bot/bridge-manifest.json 644\nhome/.quorbelui/grok-bot/SKILL.md 644\n", 2,
       "Grok Bot runs in a cloud container without a local macOS WindowServer; bridge-manifest.json provides SSH stdio "
       "MCP "
       "tunneling and Coding Factory runner delegation."},
  };
  for (const LayoutCase& c : cases) {
    std::string title = std::string(rawValue(c.harness)) + " " + std::string(rawValue(c.scope));
    fs::remove_all(folder_.path() / "home");
    fs::remove_all(folder_.path() / "project");
    fs::remove_all(folder_.path() / "xdg");
    EXPECT_EQ(request().harnessStatus(c.harness, c.scope).configured, false) << title;

    HarnessInstallResult planned = request().installHarness(c.harness, c.scope, "/opt/q", true);
    EXPECT_FALSE(fs::exists(folder_.path() / "home") || fs::exists(folder_.path() / "project")) << title;
    HarnessInstallResult installed = request().installHarness(c.harness, c.scope, "/opt/q", false);
    EXPECT_EQ(planned, installed) << title << ": a dry run plans what a real run does";
    EXPECT_EQ(files(installed), c.files) << title;
    EXPECT_EQ(installed.files.size(), c.count) << title;
    EXPECT_EQ(installed.note, c.note ? std::optional<std::string>(c.note) : std::nullopt) << title;
    EXPECT_EQ(installed.harness, rawValue(c.harness));
    EXPECT_EQ(installed.scope, rawValue(c.scope));

    HarnessStatus status = request().harnessStatus(c.harness, c.scope);
    EXPECT_TRUE(status.configured) << title;
    EXPECT_EQ(status.detail, "configured") << title;
    HarnessInstallResult again = request().installHarness(c.harness, c.scope, "/opt/q", false);
    for (const FileOperation& operation : again.files)
      EXPECT_EQ(operation.state, FileChangeState::unchanged) << title << " " << operation.path;
    EXPECT_EQ(again.note, installed.note);

    if (status.skillPath) {
      fs::remove(*status.skillPath);
      HarnessStatus missing = request().harnessStatus(c.harness, c.scope);
      EXPECT_FALSE(missing.configured) << title;
      EXPECT_EQ(missing.detail, "MCP configured; skill missing") << title;
    }
  }
}

TEST_F(HarnessInstallationTest, StatusRowsNameTheirOwnRemedyAndProjectScopeOnlyWhereSupported) {
  HarnessStatus kimi = request().harnessStatus(PluginHarness::kimi, PluginScope::project);
  EXPECT_EQ(kimi.detail, "not configured (run `quorbelui plugin install --target kimi --scope project`)");
  EXPECT_EQ(kimi.configPath, (folder_ / "project/.mcp.json").string());
  EXPECT_TRUE(kimi.supportedInScope);
  HarnessStatus zed = request().harnessStatus(PluginHarness::zed, PluginScope::project);
  EXPECT_FALSE(zed.supportedInScope);
  EXPECT_EQ(zed.detail, "user-scope only; pass --scope user");
  EXPECT_FALSE(zed.configPath || zed.skillPath);
  HarnessStatus windsurf = request().harnessStatus(PluginHarness::windsurf, PluginScope::user);
  EXPECT_FALSE(windsurf.skillPath);
  EXPECT_EQ(request().harnessStatus(PluginHarness::vscode, PluginScope::user).configPath,
            (folder_ / "xdg/Code/User/mcp.json").string());
}

TEST_F(HarnessInstallationTest, RegistrationsOfAnyContentCountAndUnreadableOnesDoNot) {
  testing::writeFile(folder_ / "home/.cursor/mcp.json", R"({"mcpServers":{"quorbelui":{"command":"x"}}})");
  testing::writeFile(folder_ / "home/.cursor/skills/quorbelui-verify/SKILL.md", "mine");
  EXPECT_TRUE(request().harnessStatus(PluginHarness::cursor, PluginScope::user).configured);
  testing::writeFile(folder_ / "home/.kimi/mcp.json", "{ // no\n}");
  EXPECT_FALSE(request().harnessStatus(PluginHarness::kimi, PluginScope::user).configured);
  testing::writeFile(folder_ / "home/.codex/config.toml", "[mcp_servers.quorbelui.env]\n");
  EXPECT_FALSE(request().harnessStatus(PluginHarness::codex, PluginScope::user).configured);
}

// A named pipe at a configuration path is unreadable: status answers rather
// than waiting for a writer, and install refuses it.
TEST_F(HarnessInstallationTest, NamedPipesAtConfigurationPathsAreUnreadable) {
  fs::create_directories(folder_ / "home/.codex");
  for (const char* config : {"home/.claude.json", "home/.codex/config.toml"})
    ASSERT_EQ(::mkfifo((folder_ / config).c_str(), 0600), 0);
  for (PluginHarness harness : {PluginHarness::claude, PluginHarness::codex}) {
    HarnessStatus status = request().harnessStatus(harness, PluginScope::user);
    EXPECT_FALSE(status.configured) << rawValue(harness);
    EXPECT_EQ(status.detail, "not configured (run `quorbelui plugin install --target " +
                                 std::string(rawValue(harness)) + " --scope user`)");
  }
  try {
    request().installHarness(PluginHarness::claude, PluginScope::user, "/opt/q", false);
    ADD_FAILURE() << "installed over a named pipe";
  } catch (const foundation::FileError& error) {
    EXPECT_EQ(error.what(), "could not read '" + (folder_ / "home/.claude.json").string() + "': Invalid argument");
  }
  EXPECT_FALSE(fs::exists(folder_ / "home/.claude"));
}

// Links planted inside a project never carry a write out of it: the install
// is refused with the link's name before anything is written.
TEST_F(HarnessInstallationTest, ProjectScopeRefusesPlantedLinks) {
  const fs::path bashrc = folder_ / "home/.bashrc";
  const fs::path outside = folder_ / "outside";
  struct Case {
    const char* link;
    fs::path target;
  };
  const std::vector<Case> cases = {
      {".claude/skills/quorbelui-verify/SKILL.md", bashrc},
      {".claude/skills", outside},
      {".mcp.json", outside / "mcp.json"},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder_.path());
    testing::writeFile(bashrc, "export PATH\n");
    testing::writeFile(outside / "mcp.json", "{}");
    const fs::path link = folder_ / "project" / c.link;
    fs::create_directories(link.parent_path());
    fs::create_symlink(c.target, link);
    try {
      request().installHarness(PluginHarness::claude, PluginScope::project, "/opt/q", false);
      ADD_FAILURE() << c.link << ": installed through a link";
    } catch (const PluginFailure& failure) {
      EXPECT_EQ(failure.errorCase(), PluginFailure::Case::linkInProject);
      EXPECT_EQ(std::string(failure.what()), "refusing to write through the symbolic link " + link.string() +
                                                 " inside the project; nothing was written");
    }
    EXPECT_EQ(foundation::readFile(bashrc), "export PATH\n") << c.link;
    EXPECT_EQ(foundation::readFile(outside / "mcp.json"), "{}") << c.link;
    EXPECT_EQ(fs::exists(folder_ / "project/.mcp.json"), fs::is_symlink(folder_ / "project/.mcp.json")) << c.link;
    EXPECT_FALSE(fs::exists(outside / "quorbelui-verify")) << c.link;
  }
  // The user's own links in user scope still lead to their targets.
  fs::remove_all(folder_.path());
  testing::writeFile(outside / "claude.json", "{}", 0600);
  fs::create_directories(folder_ / "home");
  fs::create_symlink(outside / "claude.json", folder_ / "home/.claude.json");
  request().installHarness(PluginHarness::claude, PluginScope::user, "/opt/q", false);
  EXPECT_TRUE(fs::is_symlink(folder_ / "home/.claude.json"));
  EXPECT_NE(foundation::readFile(outside / "claude.json").find("/opt/q"), std::string::npos);
}

// Root installing into another user's project leaves their files theirs.
TEST_F(HarnessInstallationTest, RootKeepsTheOwnerAndModeOfAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  const fs::path config = folder_ / "project/.mcp.json";
  testing::writeFile(config, "{}", 0640);
  ASSERT_EQ(::chown(config.c_str(), 4321, 4322), 0);
  request().installHarness(PluginHarness::claude, PluginScope::project, "/opt/q", false);
  struct stat info {};
  ASSERT_EQ(::stat(config.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 4322u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_TRUE(request().harnessStatus(PluginHarness::claude, PluginScope::project).configured);
}

TEST_F(HarnessInstallationTest, AntigravityLeavesAGeminiRegistrationAlone) {
  testing::writeFile(folder_ / "home/.gemini/config/mcp_config.json",
                     R"({"mcpServers":{"quorbelui":{"command":"q"}}})");
  HarnessInstallResult result =
      request().installHarness(PluginHarness::antigravity, PluginScope::user, "/opt/q", false);
  EXPECT_EQ(result.files.size(), 3u);
  EXPECT_EQ(result.note,
            "Detected existing mcpServers.quorbelui in ~/.gemini/config/mcp_config.json; omitted duplicate "
            "plugin MCP entry to prevent duplicate server spawns.");
  std::string manifest = foundation::readFile(result.files[0].path);
  EXPECT_EQ(manifest.find("mcpServers"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder_ / "home/.gemini/config/plugins/quorbelui/.antigravity-plugin/mcp_config.json"));
  fs::remove(result.files[0].path);
  EXPECT_TRUE(request().harnessStatus(PluginHarness::antigravity, PluginScope::user).configured)
      << "the user's own Gemini registration counts";
}

TEST_F(HarnessInstallationTest, ClaudeAndKimiShareTheProjectRegistration) {
  request().installHarness(PluginHarness::claude, PluginScope::project, "/opt/q", false);
  HarnessInstallResult kimi = request().installHarness(PluginHarness::kimi, PluginScope::project, "/opt/q", false);
  EXPECT_EQ(kimi.files[0].path, (folder_ / "project/.mcp.json").string());
  EXPECT_EQ(kimi.files[0].state, FileChangeState::unchanged);
}

TEST_F(HarnessInstallationTest, GeminiManifestEscapesTheCommand) {
  request().installHarness(PluginHarness::gemini, PluginScope::user, R"(/a "b"\c)", false);
  std::string manifest = foundation::readFile(folder_ / "home/.gemini/extensions/quorbelui/gemini-extension.json");
  EXPECT_NE(manifest.find(R"("command": "/a \"b\"\\c")"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find(R"("contextFileName": "rules/AGENTS.md")"), std::string::npos);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
