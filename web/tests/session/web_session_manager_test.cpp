#include "web/session/web_session_manager.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

#include "web/tests/session/fake_session.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureText;

using testing::FakeSessionRig;
using testing::makeFakeSession;
using testing::SentCommand;

// An opener that builds fake sessions, numbering their browsers from 100,
// and lets a test shape each launch.
struct FakeOpener {
  std::atomic<int> launches = 0;
  std::mutex mutex;
  std::vector<std::shared_ptr<FakeSessionRig>> rigs;
  // Kept so that a test can read a dropped session's commands.
  std::vector<std::shared_ptr<WebSession>> sessions;
  std::function<void(int launch, std::stop_token stop)> before;

  WebSessionManager::Opener opener() {
    return [this](const std::string& profile, const std::string& url, const std::filesystem::path&,
                  const EnvironmentTable&, int, int, std::stop_token stop) {
      const int launch = ++launches;
      if (before) before(launch, stop);
      auto rig = std::make_shared<FakeSessionRig>();
      auto session = makeFakeSession(*rig, profile, 100 + launch, url);
      const std::lock_guard lock(mutex);
      rigs.push_back(rig);
      sessions.push_back(session);
      return session;
    };
  }
  std::shared_ptr<FakeSessionRig> rig(std::size_t index) {
    const std::lock_guard lock(mutex);
    return rigs.at(index);
  }
};

const EnvironmentTable kRootless{{"HOME", "/home/u"}};

TEST(WebSessionManagerRoot, ComesFromTheCallerTheVariableOrTheDataHome) {
  FakeOpener fake;
  EXPECT_EQ(WebSessionManager(std::nullopt, {{"QUORBELUI_WEB_PROFILE_ROOT", "/srv/p"}}, fake.opener()).root(),
            "/srv/p");
  EXPECT_EQ(WebSessionManager(std::nullopt, {{"XDG_DATA_HOME", "/d"}}, fake.opener()).root(),
            "/d/QuorbelUI/web-profiles");
  EXPECT_EQ(WebSessionManager(std::nullopt, kRootless, fake.opener()).root(),
            "/home/u/.local/share/QuorbelUI/web-profiles");
  WebSessionManager explicitRoot("/explicit", {{"QUORBELUI_WEB_PROFILE_ROOT", "relative"}}, fake.opener());
  EXPECT_EQ(explicitRoot.root(), "/explicit");
  EXPECT_EQ(failureText([&] { explicitRoot.open("t", "http://a.test/", 800, 600); }), "passes");

  for (const char* bad : {"profiles", ""}) {
    WebSessionManager manager(std::nullopt, {{"QUORBELUI_WEB_PROFILE_ROOT", bad}}, fake.opener());
    EXPECT_EQ(failureText([&] { manager.open("t", "http://a.test/", 800, 600); }),
              "web operation unavailable: QUORBELUI_WEB_PROFILE_ROOT must be an absolute nonempty path");
    EXPECT_TRUE(manager.list().empty());
    EXPECT_EQ(failureText([&] { manager.close("t"); }), "no open web session for profile t");
  }
  EXPECT_EQ(fake.launches, 1);
}

TEST(WebSessionManagerOpen, RefusesASecondOpenWhileTheFirstLaunchesThenReusesTheSession) {
  FakeOpener fake;
  std::latch started(1);
  std::latch release(1);
  fake.before = [&](int launch, std::stop_token) {
    if (launch != 1) return;
    started.count_down();
    release.wait();
  };
  WebSessionManager manager("/unused", kRootless, fake.opener());
  WebSessionInfo first;
  std::thread opener([&] { first = manager.open("t", "http://a.test/one", 800, 600); });
  started.wait();
  EXPECT_EQ(failureText([&] { manager.open("t", "http://a.test/two", 800, 600); }),
            "web operation unavailable: profile is opening");
  EXPECT_EQ(failureText([&] { manager.close("t"); }), "no open web session for profile t");
  release.count_down();
  opener.join();
  EXPECT_EQ(first, (WebSessionInfo{"t", 101, "http://a.test/one"}));

  const WebSessionInfo reused = manager.open("t", "http://a.test/three", 1024, 768);
  EXPECT_EQ(reused, (WebSessionInfo{"t", 101, "http://a.test/three"}));
  EXPECT_EQ(fake.launches, 1);
  EXPECT_EQ(fake.rig(0)->sender->count("Page.navigate"), 1u);
}

TEST(WebSessionManagerOpen, RetriesOneNavigationTimeOutAndReportsTheSecond) {
  struct Case {
    const char* name;
    int failingLaunches;
    WebBrowserError failure;
    int launches;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"one time-out", 1, WebBrowserError::cdpRequestTimedOut("Page.navigate"), 2, "passes"},
      {"two time-outs", 2, WebBrowserError::cdpRequestTimedOut("Page.navigate"), 2,
       "CDP request 'Page.navigate' exceeded its deadline."},
      {"another time-out", 2, WebBrowserError::cdpRequestTimedOut("Page.enable"), 1,
       "CDP request 'Page.enable' exceeded its deadline."},
      {"another failure", 2, WebBrowserError::invalidCDPResponse("browser has no page target"), 1,
       "invalid CDP response: browser has no page target"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeOpener fake;
    fake.before = [&](int launch, std::stop_token) {
      if (launch <= c.failingLaunches) throw c.failure;
    };
    WebSessionManager manager("/unused", kRootless, fake.opener());
    EXPECT_EQ(failureText([&] { manager.open("t", "http://a.test/", 800, 600); }), c.text);
    EXPECT_EQ(fake.launches, c.launches);
    EXPECT_EQ(manager.list().size(), c.text == "passes" ? 1u : 0u);
  }
}

TEST(WebSessionManagerOpen, ReusedSessionWhoseNavigationTimesOutIsReplaced) {
  FakeOpener fake;
  WebSessionManager manager("/unused", kRootless, fake.opener());
  manager.open("t", "http://a.test/", 800, 600);
  fake.rig(0)->sender->on("Page.navigate", [](const SentCommand& command, std::stop_token) -> CDPValue::Object {
    throw WebBrowserError::cdpRequestTimedOut(command.method);
  });
  EXPECT_EQ(manager.open("t", "http://a.test/b", 800, 600).pid, 102);
  EXPECT_EQ(fake.rig(0)->sender->count("Browser.close"), 1u);

  fake.rig(1)->sender->on("Page.navigate", [](const SentCommand&, std::stop_token) {
    return CDPValue::Object{{"errorText", "net::ERR_NAME_NOT_RESOLVED"}};
  });
  EXPECT_EQ(failureText([&] { manager.open("t", "http://bad.test/", 800, 600); }),
            "web operation unavailable: browser rejected navigation");
  EXPECT_EQ(manager.list(), (std::vector<WebSessionInfo>{{"t", 102, "http://a.test/b"}}));
  EXPECT_EQ(fake.launches, 2);
}

TEST(WebSessionManagerOpen, FailedCloseAfterANavigationTimeOutReportsTheTimeOut) {
  FakeOpener fake;
  WebSessionManager manager("/unused", kRootless, fake.opener());
  manager.open("t", "http://a.test/", 800, 600);
  auto rig = fake.rig(0);
  rig->sender->on("Page.navigate", [](const SentCommand& command, std::stop_token) -> CDPValue::Object {
    throw WebBrowserError::cdpRequestTimedOut(command.method);
  });
  rig->browser->refusesToDie = true;
  EXPECT_EQ(failureText([&] { manager.open("t", "http://a.test/b", 800, 600); }),
            "CDP request 'Page.navigate' exceeded its deadline.");
  EXPECT_EQ(manager.list(), (std::vector<WebSessionInfo>{{"t", 101, "http://a.test/"}}));
  rig->browser->refusesToDie = false;
  EXPECT_EQ(manager.closeAll().size(), 0u);
  EXPECT_EQ(fake.launches, 1);
}

TEST(WebSessionManagerOpen, APageThatStoppedAnsweringGetsAFreshBrowserAtTheNextOpen) {
  FakeOpener fake;
  WebSessionManager manager("/unused", kRootless, fake.opener());
  manager.open("t", "http://a.test/", 800, 600);
  auto busy = fake.rig(0);
  busy->sender->on("Runtime.evaluate", [](const SentCommand& command, std::stop_token) -> CDPValue::Object {
    throw WebBrowserError::cdpRequestTimedOut(command.method);
  });
  EXPECT_EQ(failureText([&] { manager.evaluate("t", "for (;;) {}", std::nullopt); }),
            "CDP request 'Runtime.evaluate' exceeded its deadline: a script in the page is busy.");
  EXPECT_EQ(manager.open("t", "http://a.test/b", 800, 600).pid, 102);
  EXPECT_EQ(busy->sender->count("Page.navigate"), 0u);
  EXPECT_EQ(busy->sender->count("Browser.close"), 1u);

  // A navigation whose page stops answering after "Page.navigate" is replaced too.
  auto settling = fake.rig(1);
  settling->sender->on("Page.navigate", [&](const SentCommand&, std::stop_token) -> CDPValue::Object {
    settling->sender->setPageHindrance("PAGE", PageHindrance::dialog);
    throw WebBrowserError::cdpRequestTimedOut("Runtime.evaluate");
  });
  EXPECT_EQ(manager.open("t", "http://a.test/c", 800, 600).pid, 103);
  EXPECT_EQ(fake.launches, 3);
}

TEST(WebSessionManagerOpen, LaunchThatOutlivesCloseAllIsClosedAndNotRegistered) {
  FakeOpener fake;
  std::latch started(1);
  fake.before = [&](int, std::stop_token stop) {
    started.count_down();
    while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  WebSessionManager manager("/unused", kRootless, fake.opener());
  std::string text;
  std::thread opener([&] { text = failureText([&] { manager.open("t", "http://a.test/", 800, 600); }); });
  started.wait();
  EXPECT_TRUE(manager.closeAll().empty());
  opener.join();
  EXPECT_EQ(text, "web operation unavailable: session manager closed while opening");
  EXPECT_EQ(fake.rig(0)->sender->count("Browser.close"), 1u);
  EXPECT_TRUE(manager.list().empty());
  EXPECT_EQ(failureText([&] { manager.open("u", "http://a.test/", 800, 600); }),
            "web operation unavailable: session manager is closing");
}

TEST(WebSessionManagerList, SortsByProfileAndDropsDeadSessions) {
  FakeOpener fake;
  WebSessionManager manager("/unused", kRootless, fake.opener());
  EXPECT_TRUE(manager.list().empty());
  manager.open("b", "http://a.test/b", 800, 600);
  manager.open("a", "http://a.test/a", 800, 600);
  manager.open("c", "http://a.test/c", 800, 600);
  *fake.rig(2)->browser->running = false;
  EXPECT_EQ(manager.list(),
            (std::vector<WebSessionInfo>{{"a", 102, "http://a.test/a"}, {"b", 101, "http://a.test/b"}}));
  EXPECT_EQ(failureText([&] { manager.liveSession("c"); }), "no open web session for profile c");
  *fake.rig(0)->browser->running = false;
  EXPECT_EQ(failureText([&] { manager.navigate("b", "http://a.test/x"); }), "no open web session for profile b");
  EXPECT_EQ(manager.list().size(), 1u);
}

TEST(WebSessionManagerClose, KeepsASessionWhoseCloseFailedForTheNextTry) {
  FakeOpener fake;
  WebSessionManager manager("/unused", kRootless, fake.opener());
  manager.open("a", "http://a.test/", 800, 600);
  manager.open("b", "http://a.test/", 800, 600);
  *fake.rig(0)->credentialFailures = 2;

  EXPECT_EQ(failureText([&] { manager.close("a"); }), "web operation unavailable: browser operation failed");
  EXPECT_EQ(manager.list().size(), 2u);
  const std::vector<WebBrowserError> failures = manager.closeAll();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].what(), std::string("web operation unavailable: browser operation failed"));
  EXPECT_EQ(manager.list(), (std::vector<WebSessionInfo>{{"a", 101, "http://a.test/"}}));
  EXPECT_TRUE(manager.closeAll().empty());
  EXPECT_TRUE(manager.list().empty());
  EXPECT_EQ(failureText([&] { manager.close("a"); }), "no open web session for profile a");
}

TEST(WebSessionManagerClose, ConcurrentCloseAllCallsShareOneRunAndOneBrowserClose) {
  FakeOpener fake;
  WebSessionManager manager("/unused", kRootless, fake.opener());
  manager.open("t", "http://a.test/", 800, 600);
  auto rig = fake.rig(0);
  *rig->credentialFailures = 1;
  std::latch closing(1);
  std::latch release(1);
  rig->sender->on("Browser.close", [&](const SentCommand&, std::stop_token) {
    closing.count_down();
    release.wait();
    return CDPValue::Object{};
  });
  std::vector<WebBrowserError> first;
  std::thread closer([&] { first = manager.closeAll(); });
  closing.wait();
  std::vector<WebBrowserError> second;
  std::thread joiner([&] { second = manager.closeAll(); });
  std::thread single([&] { failureText([&] { manager.close("t"); }); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  release.count_down();
  closer.join();
  joiner.join();
  single.join();
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(first, second);
  EXPECT_EQ(rig->sender->count("Browser.close"), 1u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
