// The transport against a real headless Chromium, which the test starts in a
// process group of its own and kills with the group at the end.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "web/devtools/cdp_transport.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace std::chrono_literals;

constexpr const char* kChromium = "/usr/bin/chromium";

class HeadlessChromium {
 public:
  explicit HeadlessChromium(const std::filesystem::path& profile) {
    std::vector<std::string> arguments = {kChromium,
                                          "--headless=new",
                                          "--remote-debugging-port=0",
                                          "--user-data-dir=" + profile.string(),
                                          "--disable-gpu",
                                          "--disable-background-networking",
                                          "--disable-component-update",
                                          "--no-first-run",
                                          "about:blank"};
    if (::geteuid() == 0) arguments.insert(arguments.end() - 1, "--no-sandbox");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      // The browser's own log lines are of no use to the test.
      int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
      ::execv(kChromium, argv.data());
      ::_exit(127);
    }
    ::setpgid(pid_, pid_);
  }
  ~HeadlessChromium() {
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

// The endpoint once the browser has written all of it.
std::optional<DevtoolsEndpoint> awaitEndpoint(const std::filesystem::path& profile) {
  for (auto deadline = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < deadline;) {
    std::optional<DevtoolsEndpoint> endpoint = DevtoolsEndpoint::read(profile);
    if (endpoint && endpoint->browserPath.starts_with("/devtools/browser/")) return endpoint;
    std::this_thread::sleep_for(50ms);
  }
  return std::nullopt;
}

std::string stringAt(const CDPValue::Object& object, const std::string& name) {
  auto found = object.find(name);
  const std::string* text = found == object.end() ? nullptr : found->second.get<std::string>();
  return text != nullptr ? *text : std::string();
}

TEST(CDPTransportWithChromium, NavigatesAPageAndReadsItsTitle) {
  if (::access(kChromium, X_OK) != 0) GTEST_SKIP() << "no Chromium at " << kChromium;
  quorbelui::testing::LoopbackHttpServer pages;
  pages.setPage("/index.html", "<!doctype html><title>Loopback page</title><img src=\"/missing.png\">");
  quorbelui::testing::TemporaryFolder profile;
  HeadlessChromium browser(profile.path());
  std::optional<DevtoolsEndpoint> endpoint = awaitEndpoint(profile.path());
  ASSERT_TRUE(endpoint.has_value());

  CDPTransport transport(*endpoint);
  CDPValue::Object created = transport.send("Target.createTarget", {{"url", "about:blank"}}, 10s, std::nullopt, {});
  CDPValue::Object attached = transport.send(
      "Target.attachToTarget", {{"targetId", stringAt(created, "targetId")}, {"flatten", true}}, 10s, std::nullopt, {});
  std::string session = stringAt(attached, "sessionId");
  ASSERT_FALSE(session.empty());
  transport.send("Network.enable", {}, 10s, session, {});
  transport.send("Page.enable", {}, 10s, session, {});
  transport.send("Page.navigate", {{"url", pages.url("/index.html")}}, 10s, session, {});

  // The state is judged as one observation: the browser may start another
  // request (its favicon) right after the load, so a second read could differ.
  CDPValue::Object evaluated;
  std::size_t pending = 0;
  for (auto deadline = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < deadline;) {
    evaluated = transport.send("Runtime.evaluate",
                               {{"expression", "document.readyState + '|' + document.title"}, {"returnByValue", true}},
                               10s, session, {});
    pending = transport.pendingNetworkRequests(session);
    if (pending == 0 && *evaluated["result"].member("value") == CDPValue("complete|Loopback page")) break;
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(pending, 0u);
  EXPECT_EQ(*evaluated["result"].member("value"), CDPValue("complete|Loopback page"));

  // The browser's error object fails the command and nothing else.
  try {
    transport.send("No.suchMethod", {}, 10s, session, {});
    ADD_FAILURE() << "an unknown method succeeded";
  } catch (const WebBrowserError& error) {
    EXPECT_EQ(error.errorCase(), WebBrowserError::Case::cdpError) << error.what();
  }
  EXPECT_FALSE(transport.send("Browser.getVersion", {}, 10s, std::nullopt, {}).empty());
  transport.close();
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
