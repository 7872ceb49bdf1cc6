#include "plugin/install/config_merge.hpp"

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
using foundation::readFile;
using testing::modeOf;

FileOperation merge(const fs::path& path, bool stdio = false, bool dryRun = false) {
  return mergeServerEntry(path, "mcpServers", mcpServerEntry("/opt/q", stdio), 0600, dryRun);
}

std::string refusal(const fs::path& path) {
  try {
    merge(path);
  } catch (const PluginFailure& failure) {
    return failure.what();
  }
  return "<merged>";
}

struct MergeCase {
  const char* title;
  std::string before;
  FileChangeState state;
  std::string after;
};

TEST(ConfigMergeTest, KeepsEverythingElseAndSortsWhatItRewrites) {
  const std::vector<MergeCase> cases = {
      {"zero bytes", "", FileChangeState::updated,
       "{\n  \"mcpServers\": {\n    \"quorbelui\": {\n      \"args\": [\n        \"mcp\"\n      ],\n"
       "      \"command\": \"/opt/q\"\n    }\n  }\n}\n"},
      {"other servers and settings",
       R"({"theme":"dark","mcpServers":{"other":{"command":"x","args":[]}},"n":1.5,"list":[1,{"b":null,"a":true}]})",
       FileChangeState::updated,
       "{\n  \"list\": [\n    1,\n    {\n      \"a\": true,\n      \"b\": null\n    }\n  ],\n"
       "  \"mcpServers\": {\n    \"other\": {\n      \"args\": [],\n      \"command\": \"x\"\n    },\n"
       "    \"quorbelui\": {\n      \"args\": [\n        \"mcp\"\n      ],\n      \"command\": \"/opt/q\"\n    }\n  "
       "},\n"
       "  \"n\": 1.5,\n  \"theme\": \"dark\"\n}\n"},
      {"the user's other members of the entry",
       R"({"mcpServers":{"quorbelui":{"command":"/old","env":{"A":"1"},"args":["mcp","--x"]}}})",
       FileChangeState::updated,
       "{\n  \"mcpServers\": {\n    \"quorbelui\": {\n      \"args\": [\n        \"mcp\"\n      ],\n"
       "      \"command\": \"/opt/q\",\n      \"env\": {\n        \"A\": \"1\"\n      }\n    }\n  }\n}\n"},
      {"a stale transport of another kind",
       R"({"mcpServers":{"quorbelui":{"type":"http","url":"https://q.test/mcp","headers":{"A":"b"},)"
       R"("transport":"sse","env":{"A":"1"},"disabled":false,"mine":7}}})",
       FileChangeState::updated,
       "{\n  \"mcpServers\": {\n    \"quorbelui\": {\n      \"args\": [\n        \"mcp\"\n      ],\n"
       "      \"command\": \"/opt/q\",\n      \"disabled\": false,\n      \"env\": {\n        \"A\": \"1\"\n      },\n"
       "      \"mine\": 7\n    }\n  }\n}\n"},
      {"an entry that already runs the command, hand formatted",
       R"({ "mcpServers" : { "quorbelui" : { "command" : "/opt/q", "args" : ["mcp"], "env": {} } } })",
       FileChangeState::unchanged,
       R"({ "mcpServers" : { "quorbelui" : { "command" : "/opt/q", "args" : ["mcp"], "env": {} } } })"},
  };
  for (const MergeCase& c : cases) {
    quorbelui::testing::TemporaryFolder folder;
    fs::path path = folder / "config.json";
    testing::writeFile(path, c.before, 0640);
    EXPECT_EQ(merge(path).state, c.state) << c.title;
    EXPECT_EQ(readFile(path), c.after) << c.title;
    EXPECT_EQ(modeOf(path), 0640u) << c.title << ": an existing file keeps its mode";
    EXPECT_EQ(merge(path).state, FileChangeState::unchanged) << c.title << ", merged again";
  }
}

// The user's values go back as written wherever they sit: in another
// server's entry, in the kept members of the installer's own entry, at the
// top level. Numbers beyond a double's range or a 64-bit integer are merged,
// not refused.
TEST(ConfigMergeTest, KeepsTheTextOfEveryValueItDoesNotRewrite) {
  const std::vector<std::string> values = {
      "1.0",
      "-0",
      "1e400",
      "-1E-400",
      "123456789012345678901234567890",
      "-98765432109876543210",
      "1.50e+3",
      "\"caf\\u00e9 \\/ cafe\xCC\x81\\n\"",
  };
  auto configuration = [](const std::string& v, const std::string& serverTransport) {
    return R"({"top":)" + v + R"(,"mcpServers":{"other":{"command":"x","n":[)" + v + R"(,{"d":)" + v +
           R"(}]},"quorbelui":{)" + serverTransport + R"("env":{"N":)" + v + R"(},"mine":[)" + v + "]}}}";
  };
  auto merged = [](const std::string& v) {
    return "{\n  \"mcpServers\": {\n    \"other\": {\n      \"command\": \"x\",\n      \"n\": [\n        " + v +
           ",\n        {\n          \"d\": " + v +
           "\n        }\n      ]\n    },\n    \"quorbelui\": {\n      \"args\": [\n        \"mcp\"\n      ],\n"
           "      \"command\": \"/opt/q\",\n      \"env\": {\n        \"N\": " +
           v + "\n      },\n      \"mine\": [\n        " + v + "\n      ]\n    }\n  },\n  \"top\": " + v + "\n}\n";
  };
  for (const std::string& v : values) {
    quorbelui::testing::TemporaryFolder folder;
    fs::path path = folder / "config.json";
    testing::writeFile(path, configuration(v, R"("url":)" + v + ","));
    EXPECT_EQ(merge(path).state, FileChangeState::updated) << v;
    EXPECT_EQ(readFile(path), merged(v)) << v;
    EXPECT_TRUE(hasServerEntry(path, "mcpServers", "quorbelui")) << v;
    EXPECT_EQ(merge(path).state, FileChangeState::unchanged) << v << ", merged again";

    std::string current = configuration(v, R"("args":["mcp"],"command":"/opt/q",)");
    testing::writeFile(path, current);
    EXPECT_EQ(merge(path).state, FileChangeState::unchanged) << v << ", already registered";
    EXPECT_EQ(readFile(path), current) << v;
  }
}

// A registration counts only when the harness would start the installed
// command through it, not reach a server over another transport.
TEST(ConfigMergeTest, OnlyAnEntryWithTheInstallersTransportIsARegistration) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {R"({"mcpServers":{"quorbelui":{"command":"x"}}})", true},
      {R"({"mcpServers":{"quorbelui":{"command":"x","type":"stdio","env":{}}}})", true},
      {R"({"mcpServers":{"quorbelui":{"command":{"path":"x","args":["mcp"]}}}})", true},
      {R"({"mcpServers":{"quorbelui":{"type":"http","url":"https://q.test"}}})", false},
      {R"({"mcpServers":{"quorbelui":{"command":"x","url":"https://q.test"}}})", false},
      {R"({"mcpServers":{"quorbelui":{"command":"x","headers":{}}}})", false},
      {R"({"mcpServers":{"quorbelui":{"command":"x","transport":"sse"}}})", false},
      {R"({"mcpServers":{"quorbelui":{"command":"x","type":"http"}}})", false},
      {R"({"mcpServers":{"quorbelui":{"args":["mcp"]}}})", false},
      {R"({"mcpServers":{"quorbelui":"x"}})", false},
  };
  quorbelui::testing::TemporaryFolder folder;
  fs::path path = folder / "config.json";
  for (const auto& [text, registered] : cases) {
    testing::writeFile(path, text);
    EXPECT_EQ(hasServerEntry(path, "mcpServers", "quorbelui"), registered) << text;
  }
  merge(path);
  EXPECT_TRUE(hasServerEntry(path, "mcpServers", "quorbelui")) << "after install";
}

TEST(ConfigMergeTest, RefusesWhatItMustNotRewriteAndLeavesTheBytes) {
  struct Refusal {
    const char* title;
    std::string before;
    PluginFailure::Case failure;
  };
  const std::vector<Refusal> cases = {
      {"a comment", "{\n  // mine\n  \"a\": 1\n}\n", PluginFailure::Case::unparsableJson},
      {"a trailing comma", R"({"a": 1,})", PluginFailure::Case::unparsableJson},
      {"a top-level scalar", "42", PluginFailure::Case::unparsableJson},
      {"a top-level array", R"([{"mcpServers":{}}])", PluginFailure::Case::notTopLevelObject},
      {"a container that is a list", R"({"mcpServers":[]})", PluginFailure::Case::containerNotObject},
      {"nesting beyond the reader's limit", std::string(3000, '[') + std::string(3000, ']'),
       PluginFailure::Case::unparsableJson},
      {"bytes that are not UTF-8", "{\"keep\": \"caf\xe9 \xff\xfe\", \"mcpServers\": {}}\n",
       PluginFailure::Case::unparsableJson},
      {"a truncated sequence in a name", "{\"k\xc3\": 1}", PluginFailure::Case::unparsableJson},
      {"more than 16 MiB", "{\"a\":\"" + std::string(kMaxConfigurationBytes, 'x') + "\"}",
       PluginFailure::Case::unparsableJson},
  };
  for (const Refusal& c : cases) {
    quorbelui::testing::TemporaryFolder folder;
    fs::path path = folder / "config.json";
    testing::writeFile(path, c.before);
    try {
      merge(path);
      ADD_FAILURE() << c.title << " was merged";
    } catch (const PluginFailure& failure) {
      EXPECT_EQ(failure.errorCase(), c.failure) << c.title;
    }
    EXPECT_EQ(readFile(path), c.before) << c.title;
  }
  quorbelui::testing::TemporaryFolder folder;
  testing::writeFile(folder / "a.json", "[]");
  testing::writeFile(folder / "b.json", R"({"mcpServers":[1]})");
  testing::writeFile(folder / "c.json", "{,}");
  EXPECT_EQ(refusal(folder / "a.json"), "expected a top-level JSON object at " + (folder / "a.json").string());
  EXPECT_EQ(refusal(folder / "b.json"),
            "expected 'mcpServers' in " + (folder / "b.json").string() + " to be a JSON object");
  EXPECT_EQ(refusal(folder / "c.json"), "cannot parse existing JSON at " + (folder / "c.json").string() +
                                            " (comments or trailing commas are refused rather than overwritten)");
}

TEST(ConfigMergeTest, CreatesNewFilesWithTheDefaultModeAndDryRunsWriteNothing) {
  quorbelui::testing::TemporaryFolder folder;
  fs::path path = folder / "deep/er/config.json";
  EXPECT_EQ(merge(path, true, true).state, FileChangeState::created);
  EXPECT_FALSE(fs::exists(folder / "deep"));
  EXPECT_EQ(merge(path, true).state, FileChangeState::created);
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_TRUE(hasServerEntry(path, "mcpServers", "quorbelui"));
  EXPECT_FALSE(hasServerEntry(path, "servers", "quorbelui"));
  EXPECT_FALSE(hasServerEntry(folder / "missing.json", "mcpServers", "quorbelui"));
  testing::writeFile(folder / "list.json", R"({"mcpServers":["quorbelui"]})");
  EXPECT_FALSE(hasServerEntry(folder / "list.json", "mcpServers", "quorbelui"));
}

TEST(ConfigMergeTest, AConfigurationReachedThroughALinkIsUpdatedAtItsTarget) {
  quorbelui::testing::TemporaryFolder folder;
  fs::path target = folder / "dotfiles/claude.json";
  testing::writeFile(target, R"({"keep":1})", 0600);
  fs::path link = folder / "home/.claude.json";
  fs::create_directories(link.parent_path());
  fs::create_symlink(target, link);
  EXPECT_EQ(merge(link).state, FileChangeState::updated);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(hasServerEntry(target, "mcpServers", "quorbelui"));
  EXPECT_NE(readFile(target).find("\"keep\": 1"), std::string::npos);
  EXPECT_EQ(modeOf(target), 0600u);
}

TEST(ConfigMergeTest, CommandsWithQuotesAndBackslashesAreEscaped) {
  quorbelui::testing::TemporaryFolder folder;
  fs::path path = folder / "zed.json";
  mergeServerEntry(path, "context_servers", zedServerEntry(R"(/a "b"\c)"), 0644, false);
  EXPECT_EQ(readFile(path),
            "{\n  \"context_servers\": {\n    \"quorbelui\": {\n      \"command\": {\n        \"args\": [\n"
            "          \"mcp\"\n        ],\n        \"path\": \"/a \\\"b\\\"\\\\c\"\n      }\n    }\n  }\n}\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
