#include "web/browser/headless_browser.hpp"

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/foundation/file_io.hpp"
#include "process-guardian/process/owned_command_failure.hpp"
#include "testing/temporary_folder.hpp"
#include "web/browser/launch_cancelled.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/tests/browser/session_scan.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::sessionMembers;

// A stand-in browser: a shell script that finds its profile folder among its
// arguments, notes its pid beside it, leaves a straggler in its session and
// then behaves as told.
std::string fakeBrowser(const std::string& behaviour) {
  return "#!/bin/sh\n"
         "for a; do case \"$a\" in --user-data-dir=*) dir=\"${a#--user-data-dir=}\";; esac; done\n"
         "echo $$ > \"$dir/../browser.pid\"\n"
         "sleep 300 &\n" +
         behaviour + "\n";
}

const std::string kAnnounce = "printf '9222\\n/devtools/browser/fake\\n' > \"$dir/DevToolsActivePort\"";

class HeadlessBrowserTest : public ::testing::Test {
 protected:
  testing::TemporaryFolder folder;
  std::filesystem::path profile = folder / "profile";

  HeadlessBrowser::Options options(const std::string& behaviour, double discoveryTimeout = 10, bool headed = false) {
    std::filesystem::path script = folder / "browser";
    foundation::writeFileAtomically(script, fakeBrowser(behaviour), 0755);
    return {script, profile, discoveryTimeout, headed};
  }

  pid_t browserPid() { return std::stoi(foundation::readFile(folder / "browser.pid")); }

  std::string launchError(const HeadlessBrowser::Options& options, std::stop_token cancellation = {}) {
    try {
      HeadlessBrowser::launch(options, cancellation);
    } catch (const std::exception& error) {
      return error.what();
    }
    return "no error";
  }
};

TEST_F(HeadlessBrowserTest, ArgumentListsOfBothLaunches) {
  EXPECT_EQ(HeadlessBrowser::launchArguments("/p/a b", false),
            (std::vector<std::string>{"--headless=new", "--remote-debugging-port=0", "--user-data-dir=/p/a b",
                                      "--window-position=-32000,-32000", "about:blank"}));
  EXPECT_EQ(HeadlessBrowser::headedLaunchArguments("/p/a b", false),
            (std::vector<std::string>{"--remote-debugging-port=0", "--user-data-dir=/p/a b", "--no-first-run",
                                      "--no-default-browser-check", "about:blank"}));
  EXPECT_EQ(HeadlessBrowser::launchArguments("/p", true),
            (std::vector<std::string>{"--headless=new", "--remote-debugging-port=0", "--user-data-dir=/p",
                                      "--window-position=-32000,-32000", "--no-sandbox", "about:blank"}));
  EXPECT_EQ(HeadlessBrowser::headedLaunchArguments("/p", true),
            (std::vector<std::string>{"--remote-debugging-port=0", "--user-data-dir=/p", "--no-sandbox",
                                      "--no-first-run", "--no-default-browser-check", "about:blank"}));
}

TEST_F(HeadlessBrowserTest, LaunchReadsTheAnnouncedEndpointAndTerminateEmptiesTheSession) {
  ::setenv("QUORBELUI_WEB_CRED_TOKEN", "secret", 1);
  ::setenv("QUORBELUI_WEB_CRED", "kept", 1);
  std::filesystem::create_directories(profile);
  foundation::writeFileAtomically(profile / "DevToolsActivePort", "1111\n/devtools/browser/stale\n");
  auto browser =
      HeadlessBrowser::launch(options("printf '%s\\n' \"$@\" > \"$dir/../arguments\"\n"
                                      "env > \"$dir/../environment\"\n"
                                      "sleep 0.3\n" +
                                      kAnnounce + "\nexec sleep 300"));
  ::unsetenv("QUORBELUI_WEB_CRED_TOKEN");
  ::unsetenv("QUORBELUI_WEB_CRED");

  EXPECT_EQ(browser->endpoint(), (DevtoolsEndpoint{9222, "/devtools/browser/fake"}));
  EXPECT_EQ(browser->pid(), browserPid());
  EXPECT_EQ(browser->profileDirectory(), profile);
  EXPECT_FALSE(browser->isHeaded());
  EXPECT_FALSE(browser->isAttached());
  std::string arguments;
  for (const std::string& argument : HeadlessBrowser::launchArguments(profile, ::geteuid() == 0)) arguments += argument + "\n";
  EXPECT_EQ(foundation::readFile(folder / "arguments"), arguments);
  std::string environment = foundation::readFile(folder / "environment");
  EXPECT_EQ(environment.find("QUORBELUI_WEB_CRED_TOKEN"), std::string::npos);
  EXPECT_NE(environment.find("\nQUORBELUI_WEB_CRED=kept\n"), std::string::npos);
  EXPECT_GE(sessionMembers(browser->pid()).size(), 2u);

  EXPECT_FALSE(browser->awaitExit(0));
  browser->terminate(2);
  EXPECT_TRUE(sessionMembers(browser->pid()).empty());
  EXPECT_FALSE(browser->process().isRunning());
  EXPECT_TRUE(browser->awaitExit(0));
  browser->terminate(2);
}

TEST_F(HeadlessBrowserTest, HeadedLaunchUsesTheHeadedArguments) {
  auto browser = HeadlessBrowser::launch(
      options("printf '%s\\n' \"$@\" > \"$dir/../arguments\"\n" + kAnnounce + "\nexec sleep 300", 10, true));
  EXPECT_TRUE(browser->isHeaded());
  std::string arguments;
  for (const std::string& argument : HeadlessBrowser::headedLaunchArguments(profile, ::geteuid() == 0)) arguments += argument + "\n";
  EXPECT_EQ(foundation::readFile(folder / "arguments"), arguments);
}

TEST_F(HeadlessBrowserTest, FailedLaunchesLeaveNothingBehind) {
  std::string notDiscovered = "DevToolsActivePort never appeared in " + profile.string() + " within 1s.";
  struct Case {
    const char* name;
    std::string behaviour;
    std::string error;
  } cases[] = {
      {"exits early", "exit 3", "browser exited during launch: browser died before publishing its endpoint"},
      {"exits early saying why",
       "echo 'starting' >&2; printf '  Running as root without --no-sandbox is not supported.  \\n\\n' >&2; exit 1",
       "browser exited during launch: browser died before publishing its endpoint: Running as root without "
       "--no-sandbox is not supported."},
      {"never writes", "exec sleep 300", notDiscovered},
      {"writes garbage", "echo garbage > \"$dir/DevToolsActivePort\"; exec sleep 300", notDiscovered},
      {"writes a port without its target", "printf '9222\\n' > \"$dir/DevToolsActivePort\"; exec sleep 300",
       notDiscovered},
      {"writes part of the target path", "printf '9222\\n/devtools/' > \"$dir/DevToolsActivePort\"; exec sleep 300",
       notDiscovered},
      {"ignores SIGTERM", "trap '' TERM; exec sleep 300", notDiscovered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(launchError(options(c.behaviour, 1)), c.error);
    EXPECT_TRUE(sessionMembers(browserPid()).empty());
  }
}

TEST_F(HeadlessBrowserTest, ZeroDiscoveryTimeoutLooksOnce) {
  EXPECT_EQ(launchError(options("exec sleep 300", 0)),
            "DevToolsActivePort never appeared in " + profile.string() + " within 0s.");
  // The one look can come before the script has noted its pid; then it was
  // stopped before it could start anything.
  if (std::filesystem::exists(folder / "browser.pid")) {
    EXPECT_TRUE(sessionMembers(browserPid()).empty());
  }
}

TEST_F(HeadlessBrowserTest, PortFileWrittenJustBeforeExitStillCounts) {
  auto browser = HeadlessBrowser::launch(options(kAnnounce + "\nexit 0"));
  EXPECT_EQ(browser->endpoint().port, 9222);
  EXPECT_TRUE(browser->awaitExit(5));
  browser->terminate(2);
  EXPECT_TRUE(sessionMembers(browser->pid()).empty());
}

TEST_F(HeadlessBrowserTest, CancellationEndsTheLaunch) {
  std::stop_source source;
  std::jthread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    source.request_stop();
  });
  try {
    HeadlessBrowser::launch(options("exec sleep 300", 20), source.get_token());
    FAIL() << "no error";
  } catch (const LaunchCancelled& error) {
    EXPECT_EQ(error.errorCase(), LaunchCancelled::Case::cancelled);
  }
  EXPECT_TRUE(sessionMembers(browserPid()).empty());
}

TEST_F(HeadlessBrowserTest, MissingExecutableStartsNothing) {
  HeadlessBrowser::Options missing{folder / "absent", profile, 1, false};
  EXPECT_EQ(launchError(missing),
            "browser exited during launch: no executable browser at " + (folder / "absent").string());
  EXPECT_FALSE(std::filesystem::exists(profile));
}

TEST_F(HeadlessBrowserTest, SpawnFailureIsALaunchFailure) {
  foundation::writeFileAtomically(folder / "not-a-program", "no interpreter line\n", 0755);
  EXPECT_EQ(launchError({folder / "not-a-program", profile, 1, false}),
            "browser exited during launch: spawn failed: could not start " + (folder / "not-a-program").string() +
                ": Exec format error");
}

TEST_F(HeadlessBrowserTest, TerminateKillsABrowserThatIgnoresSigterm) {
  auto browser = HeadlessBrowser::launch(options("trap '' TERM\n" + kAnnounce + "\nwhile :; do sleep 1; done"));
  browser->terminate(0);
  EXPECT_TRUE(sessionMembers(browser->pid()).empty());
}

TEST_F(HeadlessBrowserTest, DestructionKillsALaunchedBrowser) {
  auto browser = HeadlessBrowser::launch(options(kAnnounce + "\nexec sleep 300"));
  pid_t pid = browser->pid();
  browser.reset();
  EXPECT_TRUE(sessionMembers(pid).empty());
}

TEST_F(HeadlessBrowserTest, LaunchedIdentityRefusesOtherSignals) {
  auto browser = HeadlessBrowser::launch(options(kAnnounce + "\nexec sleep 300"));
  try {
    browser->process().send(SIGHUP);
    FAIL() << "no error";
  } catch (const guardian::OwnedCommandFailure& failure) {
    EXPECT_EQ(failure.errorCase(), guardian::OwnedCommandFailure::Case::invalidLaunch);
  }
  EXPECT_TRUE(browser->process().isRunning());
}

TEST(AttachedBrowserTest, IsOnlyEverLetGo) {
  for (int signal : {SIGHUP, SIGTERM, SIGKILL}) {
    AttachedBrowserProcess process(::getpid());
    EXPECT_TRUE(process.isRunning());
    process.send(signal);
    EXPECT_FALSE(process.isRunning()) << signal;
  }
  auto browser = HeadlessBrowser::attached(9333, "/devtools/browser/x", "/profiles/p", ::getpid());
  EXPECT_EQ(browser->endpoint(), (DevtoolsEndpoint{9333, "/devtools/browser/x"}));
  EXPECT_EQ(browser->pid(), ::getpid());
  EXPECT_TRUE(browser->isHeaded());
  EXPECT_TRUE(browser->isAttached());
  EXPECT_FALSE(browser->awaitExit(0));
  browser->terminate(30);
  EXPECT_FALSE(browser->process().isRunning());
  EXPECT_TRUE(browser->awaitExit(0));
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
