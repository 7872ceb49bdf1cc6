// `quorbelui mcp` as a coding agent meets it: the MCP SDK's own client
// (installed by scripts/install-deps.sh under cli/tests/mcp_client) spawns the
// built program, lists its tools, verifies a scenario and drives a page in
// headless Chromium served from loopback, and reads a running application.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/build_paths.hpp"
#include "server/mcp/mcp_server.hpp"
#include "testing/child_run.hpp"
#include "platform/accessibility/tests/fixture_process.hpp"
#include "platform/foundation/json.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "web/tests/browser/test_browser.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;

const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";
const std::string kClientFolder = quorbelui::testing::sourceDir() + "/cli/tests/mcp_client";

constexpr std::string_view kPage =
    "<!doctype html><html><head><title>Form</title></head><body><h1>Sign in</h1></body></html>";

// The pids of processes whose command line holds the text.
int processesMentioning(const std::string& text) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "cmdline");
    std::string line(std::istreambuf_iterator<char>(in), {});
    if (line.find(text) != std::string::npos) ++count;
  }
  return count;
}

TEST(MCPSDKClientTest, AnSDKClientListsVerifiesDrivesAPageAndReadsARunningApp) {
  if (!fs::exists(kClientFolder + "/node_modules/@modelcontextprotocol/sdk"))
    GTEST_SKIP() << "the MCP SDK is not installed; scripts/install-deps.sh installs it";
  quorbelui::testing::TemporaryFolder folder{"quorbelui-mcp-sdk"};
  quorbelui::testing::LoopbackHttpServer server;
  server.setPage("/form.html", std::string(kPage));
  const std::string profiles = (folder.path() / "profiles").string();
  ::setenv("QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser.c_str(), 1);
  ::setenv("QUORBELUI_WEB_PROFILE_ROOT", profiles.c_str(), 1);

  const fs::path bus = folder.path() / "bus";
  platform::accessibility::testing::FixtureProcess fixture(bus, {"--screen", "clean"});
  ASSERT_TRUE(fixture.ready()) << fixture.output();
  ::setenv("QUORBELUI_AX_DIR", bus.c_str(), 1);
  // A pid that no process has: one of a child that has ended and been reaped.
  pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);

  ChildResult run = runChild("/usr/bin/node", {kClientFolder + "/client.mjs", kProgram, server.url("/form.html"),
                                               std::to_string(fixture.pid()), std::to_string(ended)});
  ::unsetenv("QUORBELUI_AX_DIR");
  ASSERT_EQ(run.status, 0) << run.err;
  foundation::JsonDocument document = foundation::parseJson(run.out);
  simdjson::dom::element seen = document.root().element();
  EXPECT_EQ(seen["server"]["name"].get_string().value(), "quorbelui");
  EXPECT_EQ(seen["server"]["version"].get_string().value(), "1.9.0");
  EXPECT_EQ(seen["protocol"].get_string().value(), "2024-11-05");
  simdjson::dom::array tools = seen["tools"].get_array().value();
  EXPECT_EQ(tools.size(), MCPServer::tools().size());
  EXPECT_EQ(tools.at(0).get_string().value(), "list_scenarios");
  EXPECT_EQ(tools.at(tools.size() - 1).get_string().value(), MCPServer::tools().back().name);
  EXPECT_FALSE(seen["verify"]["isError"].get_bool().value());
  EXPECT_EQ(seen["verify"]["status"].get_string().value(), "FAIL");
  EXPECT_FALSE(seen["webOpen"]["isError"].get_bool().value()) << seen["webOpen"]["text"].get_string().value();
  EXPECT_EQ(seen["webVerify"]["status"].get_string().value(), "PASS");
  EXPECT_EQ(seen["webClose"]["text"].get_string().value(), "[]");
  EXPECT_EQ(processesMentioning(profiles), 0) << "no browser is left";

  EXPECT_FALSE(seen["liveVerify"]["isError"].get_bool().value());
  EXPECT_EQ(foundation::parseJson(std::string(seen["liveVerify"]["text"].get_string().value()))
                .root()
                .element()["status"]
                .get_string()
                .value(),
            "PASS");
  EXPECT_TRUE(seen["liveVerifyText"]["isError"].get_bool().value());
  EXPECT_EQ(seen["liveVerifyText"]["text"].get_string().value(), "pid must be an integer");
  EXPECT_TRUE(seen["liveActDead"]["isError"].get_bool().value());
  EXPECT_THAT(std::string(seen["liveActDead"]["text"].get_string().value()),
              ::testing::HasSubstr("\"rule\":\"live-unavailable\""));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
