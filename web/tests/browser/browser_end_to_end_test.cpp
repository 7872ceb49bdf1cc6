// A real headless Chromium (through the test wrapper) on a loopback page: run
// in this process and stopped with terminate, and run by a helper process that
// is then killed outright, which leaves the guardian to clean up.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "testing/build_paths.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "web/browser/browser_locator.hpp"
#include "web/browser/headless_browser.hpp"
#include "web/browser/profile_lock.hpp"
#include "web/tests/browser/page_visit.hpp"
#include "web/tests/browser/session_scan.hpp"
#include "web/tests/browser/test_browser.hpp"

extern char** environ;

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "Loopback page for the browser";
const std::string kPage =
    std::string("<!doctype html><html><head><title>") + kTitle +
    "</title><link rel=\"icon\" href=\"data:,\"><link rel=\"stylesheet\" href=\"/style.css\"></head>"
    "<body><p>served from memory</p><img src=\"/pixel.svg\"></body></html>";
const std::string kHolder = quorbelui::testing::binaryDir() + "/test-programs/browser_session_holder";
// The guardian's own grace before it kills what is left of the session.
constexpr auto kGuardianGrace = std::chrono::seconds(1);

// Serves the page with a style sheet and an image, so that loading it takes requests of its own.
void servePage(testing::LoopbackHttpServer& server) {
  server.setPage("/page.html", kPage);
  server.setPage("/style.css", "p { color: #333; }", "text/css");
  server.setPage("/pixel.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"/>", "image/svg+xml");
}

// The helper program with pipes on its standard input and output.
class Helper {
 public:
  Helper(const std::filesystem::path& root, const std::string& address) {
    int input[2], output[2];
    EXPECT_EQ(::pipe2(input, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(output, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::string rootText = root.string();
    char* argv[] = {const_cast<char*>(kHolder.c_str()), rootText.data(), const_cast<char*>(address.c_str()), nullptr};
    EXPECT_EQ(::posix_spawn(&pid_, kHolder.c_str(), &actions, nullptr, argv, environ), 0);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    stdin_ = input[1];
    stdout_ = output[0];
  }
  ~Helper() {
    ::close(stdin_);
    ::close(stdout_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }

  pid_t pid() const { return pid_; }

  // Reads lines "key value" until "ready", an error line, end of output or the deadline.
  std::map<std::string, std::string> readUntilReady(std::chrono::seconds within) {
    std::map<std::string, std::string> lines;
    std::string buffer;
    auto deadline = Clock::now() + within;
    while (Clock::now() < deadline) {
      pollfd entry{stdout_, POLLIN, 0};
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (::poll(&entry, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
      char chunk[512];
      ssize_t count = ::read(stdout_, chunk, sizeof chunk);
      if (count <= 0) break;
      buffer.append(chunk, static_cast<std::size_t>(count));
      for (auto end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
        std::string line = buffer.substr(0, end);
        buffer.erase(0, end + 1);
        auto blank = line.find(' ');
        lines[line.substr(0, blank)] = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (line == "ready" || line.starts_with("error")) return lines;
      }
    }
    return lines;
  }

  void kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
};

class BrowserEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser.c_str(), 1); }
  void TearDown() override { ::unsetenv("QUORBELUI_WEB_BROWSER"); }

  testing::TemporaryFolder folder;
  ProfileRegistry registry{folder / "web-profiles"};
};

TEST_F(BrowserEndToEndTest, TerminateWithGraceEmptiesTheBrowsersSession) {
  testing::LoopbackHttpServer server;
  servePage(server);
  auto lock = ProfileLock::acquire("default", registry);
  std::filesystem::path executable =
      BrowserLocator::locate({}, currentProcessEnvironment(), BrowserLocator::candidateChannels(), isExecutableFile);
  EXPECT_EQ(executable, quorbelui::testing::kTestBrowser);
  auto browser = HeadlessBrowser::launch({executable, registry.makeProfileDirectory("default"), 20, false});
  {
    CDPTransport transport(browser->endpoint());
    std::string session = testing::attachToPage(transport);
    EXPECT_EQ(testing::visitPage(transport, session, server.url("/page.html")), kTitle);
    EXPECT_GT(testing::sessionMembers(browser->pid()).size(), 1u);
  }
  browser->terminate(2);
  EXPECT_EQ(testing::sessionMembers(browser->pid()), std::vector<pid_t>{});
}

TEST_F(BrowserEndToEndTest, KilledOwnerLeavesTheGuardianToSweepTheBrowser) {
  // Orphans of the helper (its guardian above all) become this process's
  // children, so that the guardian's exit status can be read.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  testing::LoopbackHttpServer server;
  servePage(server);
  Helper helper(folder / "web-profiles", server.url("/page.html"));
  std::map<std::string, std::string> lines = helper.readUntilReady(std::chrono::seconds(60));
  ASSERT_TRUE(lines.count("ready")) << (lines.count("error") ? lines["error"] : "no ready line");
  EXPECT_EQ(lines["title"], kTitle);
  pid_t browser = std::stoi(lines["browser"]);

  try {
    ProfileLock::acquire("default", registry);
    ADD_FAILURE() << "a second process took a held profile";
  } catch (const WebBrowserError& error) {
    EXPECT_EQ(std::string(error.what()), "profile 'default' is held by live pid " + std::to_string(helper.pid()) +
                                             "; a second session cannot share one browser.");
  }

  std::vector<pid_t> others;
  for (pid_t child : testing::childrenOf(helper.pid()))
    if (child != browser) others.push_back(child);
  ASSERT_EQ(others.size(), 1u) << "the helper should have one guardian beside its browser";
  pid_t guardian = others.front();
  ASSERT_FALSE(testing::sessionMembers(browser).empty());

  helper.kill();
  auto deadline = Clock::now() + kGuardianGrace + std::chrono::seconds(6);
  std::optional<int> guardianStatus;
  while (Clock::now() < deadline && (!guardianStatus || !testing::sessionMembers(browser).empty())) {
    int status = 0;
    for (pid_t reaped; (reaped = ::waitpid(-1, &status, WNOHANG)) > 0;)
      if (reaped == guardian) guardianStatus = status;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(testing::sessionMembers(browser), std::vector<pid_t>{});
  ASSERT_TRUE(guardianStatus.has_value()) << "the guardian did not exit";
  EXPECT_TRUE(WIFEXITED(*guardianStatus));
  EXPECT_EQ(WEXITSTATUS(*guardianStatus), 125);
  EXPECT_NE(ProfileLock::acquire("default", registry), nullptr);
  while (::waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
