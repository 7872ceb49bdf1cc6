// The smoke test of a replacement build against small stand-in servers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "server/mcp/replacement_smoke.hpp"
#include "server/mcp/verified_builds.hpp"
#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kInitialize =
    R"({"id":1,"jsonrpc":"2.0","result":{"capabilities":{"tools":{}},"protocolVersion":"2024-11-05","serverInfo":{"name":"quorbelui","version":"1.9.0"}}})";
const std::string kTools = R"({"id":2,"jsonrpc":"2.0","result":{"tools":[{"name":"t"}]}})";

// A shell server that reads both requests and prints the given lines.
std::string answering(const std::string& lines) {
  return "#!/bin/sh\nread a; read b; printf '%s\\n' " + lines + "\nexec sleep 30\n";
}
std::string quoted(const std::string& text) { return "'" + text + "'"; }

class SmokeTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder tmp{"quorbelui-smoke-test"};
  std::string saved = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  void SetUp() override {
    fs::create_directory(tmp.path() / "t");
    ::setenv("TMPDIR", (tmp.path() / "t").c_str(), 1);
  }
  void TearDown() override {
    if (saved.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", saved.c_str(), 1);
  }
  std::optional<std::string> smoke(const std::string& script, std::chrono::milliseconds deadline = 10s) {
    fs::path server = tmp.path() / "server";
    foundation::writeFileAtomically(server, script, 0755);
    ::chmod(server.c_str(), 0755);
    return MCPReplacementSmoke::run(server.string(), *VerifiedBuilds::sha256(server.string()), deadline);
  }
};

TEST_F(SmokeTest, TheRequestIsTheTwoOpeningLines) { EXPECT_EQ(MCPReplacementSmoke::request.size(), 190u); }

TEST_F(SmokeTest, StandInServers) {
  struct Case {
    const char* what;
    std::string script;
    std::optional<std::string> failure;
  };
  const Case cases[] = {
      {"correct, with more lines after", answering(quoted(kInitialize) + " " + quoted(kTools) + " extra"),
       std::nullopt},
      {"a notification first",
       answering(quoted(R"({"jsonrpc":"2.0","method":"notifications/message"})") + " " + quoted(kInitialize) + " " +
                 quoted(kTools)),
       "initialize did not return a quorbelui server"},
      {"another server's name",
       answering(quoted(R"({"id":1,"jsonrpc":"2.0","result":{"serverInfo":{"name":"other"}}})") + " " + quoted(kTools)),
       "initialize did not return a quorbelui server"},
      {"no tools", answering(quoted(kInitialize) + " " + quoted(R"({"id":2,"jsonrpc":"2.0","result":{"tools":[]}})")),
       "tools/list returned no tools"},
      {"exit 3", "#!/bin/sh\nexit 3\n", "the replacement exited (status 3) before answering initialize and tools/list"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(smoke(c.script), c.failure) << c.what;
    EXPECT_TRUE(fs::is_empty(tmp.path() / "t")) << c.what;
  }
}

TEST_F(SmokeTest, SilentAndStubbornServersAreEndedAfterTheDeadline) {
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(smoke("#!/bin/sh\nexec sleep 30\n", 1s),
            "the replacement did not answer initialize and tools/list within 1 s");
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  started = std::chrono::steady_clock::now();
  EXPECT_EQ(smoke("#!/bin/sh\ntrap '' TERM\nexec sleep 30\n", 1s),
            "the replacement did not answer initialize and tools/list within 1 s");
  EXPECT_GE(std::chrono::steady_clock::now() - started, 3s);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 8s);
  EXPECT_TRUE(fs::is_empty(tmp.path() / "t"));
}

TEST_F(SmokeTest, TheCopyMustHaveTheAcceptedHash) {
  fs::path server = tmp.path() / "server";
  foundation::writeFileAtomically(server, "#!/bin/sh\nexit 0\n", 0755);
  EXPECT_EQ(MCPReplacementSmoke::run(server.string(), std::string(64, '0')),
            "the replacement changed while it was being checked");
  EXPECT_TRUE(fs::is_empty(tmp.path() / "t"));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
