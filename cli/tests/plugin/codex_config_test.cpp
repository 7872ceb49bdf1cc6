#include "cli/plugin/codex_config.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "cli/plugin/plugin_failure.hpp"
#include "cli/tests/plugin/plugin_test_files.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {

namespace fs = std::filesystem;

const std::string kSection = "[mcp_servers.quorbelui]\ncommand = \"/opt/q\"\nargs = [\"mcp\"]\n";

struct TextCase {
  const char* title;
  std::string before;
  std::string after;
  bool changed;
};

TEST(CodexConfigTest, PutsTheSectionInPlaceAndLeavesOtherTablesAlone) {
  const std::vector<TextCase> cases = {
      {"an empty file", "", kSection, true},
      {"no section and no final newline", "model = \"o3\"", "model = \"o3\"\n\n" + kSection, true},
      {"no section, one final newline", "model = \"o3\"\n", "model = \"o3\"\n\n" + kSection, true},
      {"the same command with extras and subtables",
       "[mcp_servers.quorbelui]  # mine\nargs = [\"mcp\"]\ncommand = \"/opt/q\"\nstartup_timeout_sec = 20\n"
       "[mcp_servers.quorbelui.env]\nA = \"1\"\n",
       "[mcp_servers.quorbelui]  # mine\nargs = [\"mcp\"]\ncommand = \"/opt/q\"\nstartup_timeout_sec = 20\n"
       "[mcp_servers.quorbelui.env]\nA = \"1\"\n",
       false},
      {"another command with subtables, then another table",
       "top = 1\n[mcp_servers.quorbelui]\ncommand = \"/old\"\nargs = [\"mcp\"]\n[mcp_servers.quorbelui.env]\nA = "
       "\"1\"\n"
       "# about other\n[mcp_servers.other]\ncommand = \"x\"\n",
       "top = 1\n" + kSection + "\n[mcp_servers.other]\ncommand = \"x\"\n", true},
      {"a multi-line string and an array holding lines that begin with [",
       "[mcp_servers.quorbelui]\ncommand = \"/old\"\nnote = \"\"\"\n[not.a.table]\n\"\"\"\nlit = '''\n[nor.this]\n'''\n"
       "args = [\n  \"mcp\",\n[\"nested\"]\n]\n[next]\nkey = 1\n",
       kSection + "\n[next]\nkey = 1\n", true},
      {"a section header hidden in a multi-line string is no section",
       "doc = \"\"\"\n[mcp_servers.quorbelui]\n\"\"\"\n",
       "doc = \"\"\"\n[mcp_servers.quorbelui]\n\"\"\"\n\n" + kSection, true},
  };
  for (const TextCase& c : cases) {
    CodexConfigChange change = codexConfigText(c.before, "/opt/q");
    EXPECT_EQ(change.text, c.after) << c.title;
    EXPECT_EQ(change.changed, c.changed) << c.title;
    EXPECT_TRUE(codexSectionPresent(change.text)) << c.title;
    EXPECT_FALSE(codexConfigText(change.text, "/opt/q").changed) << c.title << ", applied again";
  }
}

TEST(CodexConfigTest, TheCommandIsAJsonStringLiteral) {
  EXPECT_EQ(codexConfigText("", "/a \"b\"\\c\n").text,
            "[mcp_servers.quorbelui]\ncommand = \"/a \\\"b\\\"\\\\c\\n\"\nargs = [\"mcp\"]\n");
  EXPECT_THROW(codexConfigText("", "/a\xff"), PluginFailure);
}

TEST(CodexConfigTest, FindsOnlyTheServersOwnHeader) {
  EXPECT_TRUE(codexSectionPresent("  [mcp_servers.quorbelui]\t# registered\n"));
  EXPECT_FALSE(codexSectionPresent("[mcp_servers.quorbelui.env]\nA = 1\n"));
  EXPECT_FALSE(codexSectionPresent("[mcp_servers.quorbelui-old]\n"));
  EXPECT_FALSE(codexSectionPresent("x = [\n[mcp_servers.quorbelui]\n]\n"));
}

TEST(CodexConfigTest, WritesNewFilesWithTheStepsModeAndKeepsAnExistingMode) {
  quorbelui::testing::TemporaryFolder folder;
  fs::path path = folder / ".codex/config.toml";
  EXPECT_EQ(upsertCodexConfig(path, "/opt/q", 0600, true).state, FileChangeState::created);
  EXPECT_FALSE(fs::exists(path.parent_path()));
  EXPECT_EQ(upsertCodexConfig(path, "/opt/q", 0600, false).state, FileChangeState::created);
  struct stat info {};
  ::stat(path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(upsertCodexConfig(path, "/opt/q", 0600, false).state, FileChangeState::unchanged);
  ::chmod(path.c_str(), 0640);
  EXPECT_EQ(upsertCodexConfig(path, "/opt/other", 0600, false).state, FileChangeState::updated);
  ::stat(path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  testing::writeFile(path, "bad = \"\xff\"\n");
  EXPECT_THROW(upsertCodexConfig(path, "/opt/q", 0600, false), foundation::FileError);
}

}  // namespace
}  // namespace quorbelui::cli
