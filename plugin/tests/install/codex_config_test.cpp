#include "plugin/install/codex_config.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "plugin/install/plugin_failure.hpp"
#include "testing/file_fixtures.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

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
      {"the same command as a literal string", "[mcp_servers.quorbelui]\ncommand = '/opt/q'\nargs = ['mcp']\n",
       "[mcp_servers.quorbelui]\ncommand = '/opt/q'\nargs = ['mcp']\n", false},
      {"another command: the transport is replaced, the rest stays where it is",
       "top = 1\n[mcp_servers.quorbelui]\ncommand = \"/old\"\n# why\nstartup_timeout_sec = 20\nargs = [\"mcp\"]\n"
       "[mcp_servers.quorbelui.env]\nA = \"1\"\n# about other\n[mcp_servers.other]\ncommand = \"x\"\n",
       "top = 1\n[mcp_servers.quorbelui]\ncommand = \"/opt/q\"\nargs = [\"mcp\"]\n# why\nstartup_timeout_sec = 20\n"
       "[mcp_servers.quorbelui.env]\nA = \"1\"\n# about other\n[mcp_servers.other]\ncommand = \"x\"\n",
       true},
      {"a stale transport of another kind",
       "[mcp_servers.quorbelui]\nurl = \"https://q.test/mcp\"\nheaders = { A = \"b\" }\nenabled = true\n",
       "[mcp_servers.quorbelui]\ncommand = \"/opt/q\"\nargs = [\"mcp\"]\nenabled = true\n", true},
      {"multi-line values and lines that begin with [",
       "[mcp_servers.quorbelui]\ncommand = \"/old\"\nnote = \"\"\"\n[not.a.table]\n\"\"\"\nlit = '''\n[nor.this]\n'''\n"
       "args = [\n  \"mcp\",\n[\"nested\"]\n]\n[next]\nkey = 1\n",
       "[mcp_servers.quorbelui]\ncommand = \"/opt/q\"\nargs = [\"mcp\"]\nnote = \"\"\"\n[not.a.table]\n\"\"\"\n"
       "lit = '''\n[nor.this]\n'''\n[next]\nkey = 1\n",
       true},
      {"a section header hidden in a multi-line string is no section", "doc = \"\"\"\n[mcp_servers.quorbelui]\n\"\"\"\n",
       "doc = \"\"\"\n[mcp_servers.quorbelui]\n\"\"\"\n\n" + kSection, true},
      {"line ends of CRLF and a quoted name",
       "top = 1\r\n[ mcp_servers . \"quorbelui\" ] # q\r\ncommand = \"/old\"\r\nargs = [\"mcp\"]\r\n",
       "top = 1\r\n[ mcp_servers . \"quorbelui\" ] # q\r\ncommand = \"/opt/q\"\r\nargs = [\"mcp\"]\r\n", true},
      {"CRLF without the section", "top = 1\r\n",
       "top = 1\r\n\r\n[mcp_servers.quorbelui]\r\ncommand = \"/opt/q\"\r\nargs = [\"mcp\"]\r\n", true},
      {"an inline table under [mcp_servers]",
       "[mcp_servers]\nquorbelui = { command = \"/old\", args = [\"x\"], env = { A = \"1\" } } # mine\nother = {}\n",
       "[mcp_servers]\nquorbelui = { command = \"/opt/q\", args = [\"mcp\"], env = { A = \"1\" } } # mine\nother = {}\n",
       true},
      {"an inline table of the transport alone", "mcp_servers = { quorbelui = { command = \"/old\" } }\n",
       "mcp_servers = { quorbelui = { command = \"/opt/q\", args = [\"mcp\"] } }\n", true},
      {"dotted keys", "[mcp_servers]\nquorbelui.env.A = \"1\"\nquorbelui.command = \"/old\"\n",
       "[mcp_servers]\nquorbelui.command = \"/opt/q\"\nquorbelui.args = [\"mcp\"]\nquorbelui.env.A = \"1\"\n", true},
      {"only the environment's subtable so far", "[mcp_servers.quorbelui.env]\nA = \"1\"\n",
       "[mcp_servers.quorbelui.env]\nA = \"1\"\n\n" + kSection, true},
  };
  for (const TextCase& c : cases) {
    CodexConfigChange change = codexConfigText(c.before, "/opt/q");
    EXPECT_EQ(change.outcome, CodexConfigChange::Outcome::done) << c.title;
    EXPECT_EQ(change.text, c.after) << c.title;
    EXPECT_EQ(change.changed, c.changed) << c.title;
    EXPECT_TRUE(codexServerRegistered(change.text)) << c.title;
    EXPECT_FALSE(codexConfigText(change.text, "/opt/q").changed) << c.title << ", applied again";
  }
}

// A text that is not TOML, or that the registration would break, is given back unchanged.
TEST(CodexConfigTest, RefusesWhatItCannotRegisterInto) {
  const std::vector<std::pair<std::string, CodexConfigChange::Outcome>> cases = {
      {"[mcp_servers.quorbelui]\ncommand = \n", CodexConfigChange::Outcome::unparsable},
      {"a = [1,\n", CodexConfigChange::Outcome::unparsable},
      {"mcp_servers = 1\n", CodexConfigChange::Outcome::unwritable},
      {"[mcp_servers]\nquorbelui = \"x\"\n", CodexConfigChange::Outcome::unwritable},
      {"mcp_servers = { other = {} }\n", CodexConfigChange::Outcome::unwritable},
  };
  for (const auto& [before, outcome] : cases) {
    CodexConfigChange change = codexConfigText(before, "/opt/q");
    EXPECT_EQ(change.outcome, outcome) << before;
    EXPECT_EQ(change.text, before) << before;
    EXPECT_FALSE(change.changed) << before;
  }
}

TEST(CodexConfigTest, TheCommandIsAJsonStringLiteral) {
  EXPECT_EQ(codexConfigText("", "/a \"b\"\\c\n").text,
            "[mcp_servers.quorbelui]\ncommand = \"/a \\\"b\\\"\\\\c\\n\"\nargs = [\"mcp\"]\n");
  EXPECT_THROW(codexConfigText("", "/a\xff"), PluginFailure);
}

TEST(CodexConfigTest, ARegistrationStartsTheServerAsACommand) {
  EXPECT_TRUE(codexServerRegistered("  [mcp_servers.quorbelui]\t# registered\ncommand = 'x'\n"));
  EXPECT_TRUE(codexServerRegistered("[mcp_servers]\r\n\"quorbelui\" = { command = \"x\" }\r\n"));
  EXPECT_FALSE(codexServerRegistered("[mcp_servers.quorbelui]\nurl = \"https://q.test\"\n"));
  EXPECT_FALSE(codexServerRegistered("[mcp_servers.quorbelui.env]\nA = 1\n"));
  EXPECT_FALSE(codexServerRegistered("[mcp_servers.quorbelui-old]\ncommand = 'x'\n"));
  EXPECT_FALSE(codexServerRegistered("x = [\n[mcp_servers.quorbelui]\n]\ncommand = 'x'\n"));
  EXPECT_FALSE(codexServerRegistered("[mcp_servers.quorbelui]\ncommand = \n"));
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

  // A file the registration would break is refused with one line and left as it is.
  testing::writeFile(path, "mcp_servers = { other = {} }\n", 0640);
  try {
    upsertCodexConfig(path, "/opt/q", 0600, false);
    ADD_FAILURE() << "wrote into an inline table";
  } catch (const PluginFailure& failure) {
    EXPECT_EQ(std::string(failure.what()),
              "cannot register the server in " + path.string() + " without breaking its TOML; the file is left as it is");
  }
  EXPECT_EQ(foundation::readFile(path), "mcp_servers = { other = {} }\n");
  testing::writeFile(path, "a = [1,\n");
  EXPECT_THROW(upsertCodexConfig(path, "/opt/q", 0600, false), PluginFailure);
  EXPECT_EQ(foundation::readFile(path), "a = [1,\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
