// Credential resolution against the environment, a shared file in a
// temporary home and a fake password tool: a shell script that records its
// arguments and environment and answers as its FAKE_OP_MODE says.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "testing/temporary_folder.hpp"
#include "web/session/credential_tool_run.hpp"
#include "web/session/web_credentials.hpp"
#include "web/tests/session/fake_session.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureText;

constexpr const char* kUnavailable = "credential reference could not be resolved";

constexpr const char* kFakeTool = R"(#!/bin/sh
printf '%s\n' "$@" > "$FAKE_OP_DIR/arguments"
env > "$FAKE_OP_DIR/environment"
case "$FAKE_OP_MODE" in
  fail) printf 'tool-secret'; exit 1 ;;
  hang) echo $$ > "$FAKE_OP_DIR/pid"; exec sleep 1000 ;;
  size) head -c "$FAKE_OP_BYTES" /dev/zero | tr '\000' a ;;
  *) printf '%b' "$FAKE_OP_OUTPUT" ;;
esac
)";

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A temporary home with the shared file, and the fake tool beside it.
struct CredentialRig {
  quorbelui::testing::TemporaryFolder home;
  std::filesystem::path sharedFile = home / "Projects/.env.shared";
  std::filesystem::path tool = home / "op";

  CredentialRig() {
    std::filesystem::create_directories(sharedFile.parent_path());
    std::ofstream(tool) << kFakeTool;
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  }
  void share(const std::string& text) {
    std::ofstream(sharedFile) << text;
    std::filesystem::permissions(sharedFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  // The environment of a resolver whose tool answers in `mode`.
  EnvironmentTable environment(const std::string& mode, EnvironmentTable extra = {}) const {
    extra["FAKE_OP_DIR"] = home.path().string();
    extra["FAKE_OP_MODE"] = mode;
    extra["PATH"] = "/usr/bin:/bin";
    return extra;
  }
  std::unique_ptr<WebCredentials> withTool(const std::string& mode, EnvironmentTable extra = {}) const {
    return std::make_unique<WebCredentials>(environment(mode, std::move(extra)), sharedFile, tool);
  }
  std::unique_ptr<WebCredentials> withoutTool(EnvironmentTable extra = {}) const {
    return std::make_unique<WebCredentials>(std::move(extra), sharedFile, std::nullopt);
  }
  std::string arguments() const { return fileText(home / "arguments"); }
  bool toolRan() const { return std::filesystem::exists(home / "arguments"); }
};

std::string resolved(WebCredentials& credentials, const std::string& reference) {
  try {
    return credentials.resolve(reference);
  } catch (const std::exception& error) {
    return std::string("fails: ") + error.what();
  }
}

const std::string kFails = std::string("fails: ") + kUnavailable;

TEST(WebCredentials, NamesFollowTheNameRuleAndAreUpperCasedForTheVariable) {
  CredentialRig rig;
  const std::string longest(100, 'a');
  auto credentials = rig.withoutTool({{"QUORBELUI_WEB_CRED_BILLING2", "b"},
                                      {"QUORBELUI_WEB_CRED_" + std::string(100, 'A'), "long"},
                                      {"QUORBELUI_WEB_CRED_" + std::string(101, 'A'), "too long"},
                                      {"QUORBELUI_WEB_CRED_A-B", "hyphen"},
                                      {"QUORBELUI_WEB_CRED_A B", "space"}});
  EXPECT_EQ(resolved(*credentials, "billing2"), "b");
  EXPECT_EQ(resolved(*credentials, longest), "long");
  for (const std::string& bad :
       {std::string(101, 'a'), std::string(), std::string("a-b"), std::string("a b"), std::string("caf\u00e9")})
    EXPECT_EQ(resolved(*credentials, bad), kFails) << bad;
}

TEST(WebCredentials, EnvironmentThenSharedFileWithoutATool) {
  CredentialRig rig;
  rig.share("QUORBELUI_WEB_CRED_FILED=from-file\nQUORBELUI_WEB_CRED_SHADOWED=file\nQUORBELUI_WEB_CRED_BLANK=x\n");
  auto credentials = rig.withoutTool({{"QUORBELUI_WEB_CRED_SHADOWED", "env"},
                                      {"QUORBELUI_WEB_CRED_BLANK", ""},
                                      {"QUORBELUI_WEB_CRED_INDIRECT", "op://vault/item/password"}});
  EXPECT_EQ(resolved(*credentials, "filed"), "from-file");
  EXPECT_EQ(resolved(*credentials, "shadowed"), "env");
  EXPECT_EQ(resolved(*credentials, "blank"), kFails) << "an empty environment value hides the file";
  EXPECT_EQ(resolved(*credentials, "missing"), kFails);
  EXPECT_EQ(resolved(*credentials, "indirect"), kFails) << "an op:// value needs the tool";
  EXPECT_EQ(resolved(*credentials, "op://vault/item/password"), kFails);
}

TEST(WebCredentials, TheToolReadsReferencesAndItsItemLookupComesFirst) {
  CredentialRig rig;
  const EnvironmentTable secrets{{"QUORBELUI_WEB_CRED_LOGIN", "env-value"},
                                 {"QUORBELUI_WEB_CRED_INDIRECT", "op://v/i/f"}};
  {
    auto credentials = rig.withTool("print", [&] {
      EnvironmentTable extra = secrets;
      extra["FAKE_OP_OUTPUT"] = "tool-value\\n";
      return extra;
    }());
    EXPECT_EQ(resolved(*credentials, "Login"), "tool-value");
    EXPECT_EQ(rig.arguments(), "item\nget\nLogin\n--fields\nlabel=password\n--reveal\n");
    const std::string environment = fileText(rig.home / "environment");
    EXPECT_EQ(environment.find("QUORBELUI_WEB_CRED_"), std::string::npos) << "the tool sees no credential variable";
    EXPECT_NE(environment.find("FAKE_OP_MODE=print"), std::string::npos);

    EXPECT_EQ(resolved(*credentials, "indirect"), "tool-value");
    EXPECT_EQ(rig.arguments(), "read\nop://v/i/f\n--no-newline\n");
    EXPECT_EQ(resolved(*credentials, "op://Vault/X y/pw"), "tool-value");
    EXPECT_EQ(rig.arguments(), "read\nop://Vault/X y/pw\n--no-newline\n");
  }
  {
    auto credentials = rig.withTool("fail", secrets);
    EXPECT_EQ(resolved(*credentials, "login"), "env-value") << "a failed item lookup falls back";
    EXPECT_EQ(resolved(*credentials, "missing"), kFails);
    EXPECT_EQ(resolved(*credentials, "indirect"), kFails) << "a failed read does not fall back";
  }
  {
    EnvironmentTable extra = secrets;
    extra["QUORBELUI_WEB_OP"] = "";
    auto credentials = rig.withTool("print", extra);
    EXPECT_EQ(resolved(*credentials, "login"), "env-value");
    EXPECT_FALSE(rig.toolRan() && rig.arguments().find("login") != std::string::npos)
        << "an empty QUORBELUI_WEB_OP turns the tool off";
    EXPECT_EQ(credentials->onePassword(), std::nullopt);
  }
  {
    EnvironmentTable extra = secrets;
    extra["QUORBELUI_WEB_OP"] = (rig.home / "no-such-tool").string();
    auto credentials = rig.withTool("print", extra);
    EXPECT_EQ(resolved(*credentials, "login"), "env-value") << "a tool that cannot start falls back";
    EXPECT_EQ(resolved(*credentials, "indirect"), kFails);
  }
}

TEST(WebCredentials, ToolOutputKeepsAllButOneFinalLineFeedWithinItsCap) {
  struct Case {
    const char* output;
    std::optional<std::string> text;
  };
  const std::vector<Case> cases = {{"pw\n", "pw"},     {"pw\n\n", "pw\n"},       {"pw\r\n", "pw\r\n"}, {"\n", ""},
                                   {"", std::nullopt}, {"p\xffw", std::nullopt}, {" pw ", " pw "}};
  for (const Case& c : cases) EXPECT_EQ(credentialToolText(c.output), c.text) << c.output;

  CredentialRig rig;
  auto exact = rig.withTool("size", {{"FAKE_OP_BYTES", "65536"}});
  EXPECT_EQ(resolved(*exact, "name"), std::string(65536, 'a'));
  auto over = rig.withTool("size", {{"FAKE_OP_BYTES", "65537"}});
  EXPECT_EQ(resolved(*over, "name"), kFails);
  auto empty = rig.withTool("print", {{"FAKE_OP_OUTPUT", ""}, {"QUORBELUI_WEB_CRED_NAME", "fallback"}});
  EXPECT_EQ(resolved(*empty, "name"), "fallback") << "empty output is a failed lookup";
}

pid_t awaitToolPid(const CredentialRig& rig) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string text = fileText(rig.home / "pid");
    if (!text.empty() && text.back() == '\n') return static_cast<pid_t>(std::stol(text));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

bool processGone(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (::kill(pid, 0) != 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(WebCredentials, ACloseStopsTheHangingToolAndEndsTheResolver) {
  CredentialRig rig;
  auto credentials = rig.withTool("hang", {{"QUORBELUI_WEB_CRED_NAME", "fallback"}});
  auto resolution = std::async(std::launch::async, [&] { return resolved(*credentials, "name"); });
  const pid_t pid = awaitToolPid(rig);
  ASSERT_GT(pid, 0);
  credentials->close();
  EXPECT_EQ(resolution.get(), kFails) << "no fallback once the resolver is closed";
  EXPECT_TRUE(processGone(pid));
  EXPECT_EQ(resolved(*credentials, "name"), kFails) << "a closed resolver refuses at once";
  EXPECT_NO_THROW(credentials->close());
}

TEST(WebCredentials, AStopRequestEndsTheToolWithinOnePoll) {
  CredentialRig rig;
  auto credentials = rig.withTool("hang");
  std::stop_source stop;
  auto resolution = std::async(std::launch::async, [&] {
    try {
      return credentials->resolve("name", stop.get_token());
    } catch (const std::exception& error) {
      return std::string("fails: ") + error.what();
    }
  });
  const pid_t pid = awaitToolPid(rig);
  ASSERT_GT(pid, 0);
  stop.request_stop();
  EXPECT_EQ(resolution.get(), kFails);
  EXPECT_TRUE(processGone(pid));
  EXPECT_FALSE(credentials->isClosed());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
