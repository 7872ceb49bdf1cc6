// The hand-off over fake sessions: its entry checks, the replaced table
// entry, the URL and text conditions read through the page, the headless
// relaunch and the time-out.

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>

#include <gtest/gtest.h>

#include "testing/tree_builder.hpp"
#include "web/session/web_session_manager.hpp"
#include "web/tests/session/fake_session.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureText;
using testing::FakeSessionRig;
using testing::makeFakeSession;
using testing::SentCommand;

// Launches fake sessions, numbering their browsers from 500. Each page
// answers location.href with `location` and shows `visibleText` in its tree.
struct FakeLauncher {
  std::mutex mutex;
  std::vector<WebSessionLaunch> requests;
  std::vector<std::shared_ptr<FakeSessionRig>> rigs;
  // Kept so that a test can read a dropped session's commands.
  std::vector<std::shared_ptr<WebSession>> sessions;
  std::string location;
  std::string visibleText;

  WebSessionHooks hooks() {
    WebSessionHooks hooks;
    hooks.captureTree = [this](WebSession&, std::stop_token) {
      const std::lock_guard lock(mutex);
      return quorbelui::testing::screen(
          {quorbelui::testing::withText(quorbelui::testing::text("t", Rect{0, 0, 100, 20}), visibleText)});
    };
    return hooks;
  }
  WebSessionManager::Launcher launcher() {
    return [this](const WebSessionLaunch& request, std::stop_token) {
      auto rig = std::make_shared<FakeSessionRig>();
      std::shared_ptr<WebSession> session;
      {
        const std::lock_guard lock(mutex);
        requests.push_back(request);
        rigs.push_back(rig);
        session = makeFakeSession(*rig, request.profile, 500 + static_cast<int>(requests.size()), request.url, hooks());
        sessions.push_back(session);
      }
      rig->sender->on("Runtime.evaluate", [this](const SentCommand&, std::stop_token) {
        const std::lock_guard lock(mutex);
        return CDPValue::Object{{"result", CDPValue::Object{{"type", "string"}, {"value", location}}}};
      });
      return session;
    };
  }
  void show(std::string url, std::string text) {
    const std::lock_guard lock(mutex);
    location = std::move(url);
    visibleText = std::move(text);
  }
};

WebSessionManager::Opener unusedOpener() {
  return [](const std::string&, const std::string&, const std::filesystem::path&, const EnvironmentTable&, int, int,
            std::stop_token) -> std::shared_ptr<WebSession> { throw std::logic_error("the hand-off never opens"); };
}

WebHandoffRequest request(std::optional<std::string> url = std::nullopt) {
  WebHandoffRequest r;
  r.profile = "t";
  r.url = std::move(url);
  r.timeout = 5;
  r.width = 800;
  r.height = 600;
  return r;
}

const EnvironmentTable kEnvironment{{"HOME", "/home/u"}};

TEST(WebSessionHandoff, RefusesBadRequestsBeforeTouchingTheProfile) {
  FakeLauncher fake;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  const std::string badTimeout = "web operation unavailable: handoff timeout must be in (0, 600] seconds";
  for (double timeout : {0.0, -1.0, nan, infinity, 600.5}) {
    WebSessionManager manager("/unused", kEnvironment, unusedOpener(), fake.launcher(), fake.hooks());
    WebHandoffRequest r = request();
    r.timeout = timeout;
    r.keepHeaded = true;
    EXPECT_EQ(failureText([&] { manager.handoff(r); }), badTimeout) << timeout;
    r.cdpEndpoint = "ws://127.0.0.1:1/x";
    EXPECT_EQ(failureText([&] { manager.handoff(r); }), badTimeout) << "external path too";
  }
  WebSessionManager manager("/unused", kEnvironment, unusedOpener(), fake.launcher(), fake.hooks());
  WebHandoffRequest r = request();
  r.expectText = "";
  EXPECT_EQ(failureText([&] { manager.handoff(r); }),
            "web operation unavailable: web_handoff requires expect_text, expect_url, or keep_headed=true");
  EXPECT_TRUE(fake.requests.empty());

  WebSessionManager badRoot(std::nullopt, {{"QUORBELUI_WEB_PROFILE_ROOT", "relative"}}, unusedOpener(),
                            fake.launcher());
  EXPECT_EQ(failureText([&] { badRoot.handoff(request()); }),
            "web operation unavailable: QUORBELUI_WEB_PROFILE_ROOT must be an absolute nonempty path");
  manager.closeAll();
  EXPECT_EQ(failureText([&] { manager.handoff(request()); }), "web operation unavailable: session manager is closing");

  // 600 s is the longest wait; keeping the window with no condition returns at once.
  WebSessionManager keeping("/unused", kEnvironment, unusedOpener(), fake.launcher(), fake.hooks());
  r = request();
  r.timeout = 600;
  r.keepHeaded = true;
  EXPECT_EQ(keeping.handoff(r), (WebHandoffReport{"t", "headed_kept", 501, "about:blank", "headed_opened"}));
  ASSERT_EQ(fake.requests.size(), 1u);
  EXPECT_TRUE(fake.requests[0].headed);
  EXPECT_EQ(keeping.liveSession("t")->browser().pid(), 501);
}

TEST(WebSessionHandoff, TheURLReadFromThePageMeetsTheConditionAndTheProfileReopensHeadless) {
  FakeLauncher fake;
  WebSessionManager manager("/unused", kEnvironment, unusedOpener(), fake.launcher(), fake.hooks());
  WebHandoffRequest first = request("http://a.test/start");
  first.keepHeaded = true;
  manager.handoff(first);

  // A handoff without a URL reopens the live session's page; the person
  // follows a link that only the page itself knows about.
  fake.show("http://a.test/done?step=2", "not yet");
  WebHandoffRequest r = request();
  r.expectURLSubstring = "/done";
  r.expectText = "never shown";
  const WebHandoffReport report = manager.handoff(r);
  ASSERT_EQ(fake.requests.size(), 3u);
  EXPECT_EQ(fake.requests[1].url, "http://a.test/start");
  EXPECT_TRUE(fake.requests[1].headed);
  EXPECT_TRUE(fake.rigs[0]->sender->isClosed()) << "the earlier session was closed";
  EXPECT_EQ(fake.requests[2].url, "http://a.test/done?step=2");
  EXPECT_FALSE(fake.requests[2].headed);
  EXPECT_TRUE(fake.rigs[1]->sender->isClosed()) << "the headed session was closed";
  EXPECT_EQ(report, (WebHandoffReport{"t", "headed_completed", 503, "http://a.test/done?step=2", "expect_url:/done"}));
  EXPECT_EQ(manager.liveSession("t")->browser().pid(), 503);
}

TEST(WebSessionHandoff, AVisibleTextMeetsTheConditionWhileTheURLDoesNot) {
  FakeLauncher fake;
  fake.show("http://a.test/form", "Welcome back");
  WebSessionManager manager("/unused", kEnvironment, unusedOpener(), fake.launcher(), fake.hooks());
  WebHandoffRequest r = request("http://a.test/form");
  r.expectURLSubstring = "/elsewhere";
  r.expectText = "Welcome";
  r.keepHeaded = true;
  EXPECT_EQ(manager.handoff(r), (WebHandoffReport{"t", "headed_kept", 501, "http://a.test/form", "expect_text"}));
}

TEST(WebSessionHandoff, AnUnmetConditionFailsAtTheDeadlineAndKeepsTheHeadedSession) {
  FakeLauncher fake;
  fake.show("http://a.test/form", "Nothing here");
  WebSessionManager manager("/unused", kEnvironment, unusedOpener(), fake.launcher(), fake.hooks());
  WebHandoffRequest r = request("http://a.test/form");
  r.expectText = "Welcome";
  r.timeout = 0.5;
  EXPECT_EQ(failureText([&] { manager.handoff(r); }),
            "web operation unavailable: interactive handoff did not satisfy condition within 0s");
  EXPECT_EQ(manager.liveSession("t")->browser().pid(), 501);
  EXPECT_GE(fake.rigs[0]->sender->count("Runtime.evaluate"), 2u) << "polled more than once";

  std::stop_source stop;
  stop.request_stop();
  EXPECT_EQ(failureText([&] { manager.handoff(r, stop.get_token()); }), "the web operation was cancelled.");
}

TEST(WebSessionHandoff, AnExternalEndpointFirstClosesTheProfilesSession) {
  FakeLauncher fake;
  WebSessionManager manager("/unused", kEnvironment, unusedOpener(), fake.launcher(), fake.hooks());
  WebHandoffRequest headed = request("http://a.test/");
  headed.keepHeaded = true;
  manager.handoff(headed);

  WebHandoffRequest r = request();
  r.cdpEndpoint = " \t";
  EXPECT_EQ(failureText([&] { manager.handoff(r); }),
            "web operation unavailable: external CDP endpoint must be a loopback ws:// or http:// URL");
  EXPECT_TRUE(fake.rigs[0]->sender->isClosed());
  EXPECT_EQ(failureText([&] { manager.liveSession("t"); }), "no open web session for profile t");

  // An empty endpoint selects the headed path.
  r.cdpEndpoint = "";
  r.keepHeaded = true;
  EXPECT_EQ(manager.handoff(r).mode, "headed_kept");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
