#include <gtest/gtest.h>

#include "testing/temporary_folder.hpp"
#include "web/session/web_session.hpp"
#include "web/tests/session/fake_session.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::FakeSender;
using testing::SentCommand;

struct Started {
  quorbelui::testing::TemporaryFolder folder;
  ProfileRegistry registry{folder.path()};
  std::shared_ptr<testing::FakeBrowserState> browser = std::make_shared<testing::FakeBrowserState>();
  FakeSender* sender = nullptr;

  StartedBrowser make() {
    auto transport = std::make_unique<FakeSender>();
    sender = transport.get();
    return StartedBrowser{"t",
                          "http://127.0.0.1:9/page",
                          std::make_unique<testing::FakeBrowser>(55, browser),
                          std::move(transport),
                          ProfileLock::acquire("t", registry),
                          std::make_unique<testing::FakeCredentials>(nullptr),
                          1280,
                          720};
  }
  bool locked() const { return std::filesystem::exists(registry.lockPath("t")); }
};

CDPValue::Object targets(CDPValue::Array infos) { return {{"targetInfos", std::move(infos)}}; }

TEST(WebSessionOpenPage, AttachesEnablesEmulatesAndNavigatesInOrder) {
  Started started;
  StartedBrowser parts = started.make();
  started.sender->on("Target.getTargets", [](const SentCommand&, std::stop_token) {
    return targets({CDPValue::Object{{"type", "browser"}, {"targetId", "B"}},
                    CDPValue::Object{{"type", "page"}, {"targetId", "P1"}},
                    CDPValue::Object{{"type", "page"}, {"targetId", "P2"}}});
  });
  started.sender->on("Target.attachToTarget", [](const SentCommand&, std::stop_token) {
    return CDPValue::Object{{"sessionId", "S"}};
  });
  int captures = 0;
  WebSessionHooks hooks;
  hooks.captureTree = [&](WebSession&, std::stop_token) {
    ++captures;
    return SemanticNode{};
  };
  FakeSender* sender = started.sender;
  const auto session = WebSession::openPage(std::move(parts), hooks, {});

  std::vector<std::string> methods;
  for (const SentCommand& command : sender->sent()) methods.push_back(command.method);
  EXPECT_EQ(methods,
            (std::vector<std::string>{"Target.getTargets", "Target.attachToTarget", "Page.enable", "Network.enable",
                                      "Network.setCacheDisabled", "Emulation.setDeviceMetricsOverride",
                                      "Page.navigate"}));
  const std::vector<SentCommand> sent = sender->sent();
  EXPECT_EQ(sent[1].params, (CDPValue::Object{{"targetId", "P1"}, {"flatten", true}}));
  EXPECT_EQ(sent[1].sessionID, std::nullopt);
  EXPECT_EQ(sent[4].params, (CDPValue::Object{{"cacheDisabled", true}}));
  EXPECT_EQ(sent[5].params,
            (CDPValue::Object{{"width", 1280}, {"height", 720}, {"deviceScaleFactor", 1.0}, {"mobile", false}}));
  EXPECT_EQ(sent[6].sessionID, "S");
  EXPECT_EQ(sender->rootFrames(), (std::map<std::string, std::string>{{"S", "P1"}}));
  EXPECT_EQ(captures, 1);
  EXPECT_EQ(session->pageSessionID(), "S");
  EXPECT_EQ(session->viewport().width, 1280);
  EXPECT_EQ(session->currentURL(), "http://127.0.0.1:9/page");
  EXPECT_TRUE(started.locked());
}

TEST(WebSessionOpenPage, FailureStopsTheBrowserAndReleasesTheLockUnlessTheBrowserRefusesToDie) {
  struct Case {
    const char* name;
    CDPValue::Object targets;
    CDPValue::Object attached;
    bool refusesToDie;
    std::string text;
    // A failure on the attached page closes the browser as a closed session does.
    int browserCloses = 0;
  };
  const CDPValue::Object page = targets({CDPValue::Object{{"type", "page"}, {"targetId", "P"}}});
  const std::vector<Case> cases = {
      {"no page",
       targets({CDPValue::Object{{"type", "service_worker"}, {"targetId", "W"}}}),
       {},
       false,
       "invalid CDP response: browser has no page target"},
      {"page without an id",
       targets({CDPValue::Object{{"type", "page"}, {"targetId", 3}}}),
       {},
       false,
       "invalid CDP response: browser has no page target"},
      {"no list", {}, {}, false, "invalid CDP response: browser has no page target"},
      {"empty session id", page, {{"sessionId", ""}}, false, "invalid CDP response: no page session identifier"},
      {"rejected navigation",
       page,
       {{"sessionId", "S"}},
       false,
       "web operation unavailable: browser rejected navigation",
       1},
      {"browser refuses to die", page, {}, true, WebBrowserError::processRefusedToDie(55).what()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Started started;
    StartedBrowser parts = started.make();
    started.sender->on("Target.getTargets", [&](const SentCommand&, std::stop_token) { return c.targets; });
    started.sender->on("Target.attachToTarget", [&](const SentCommand&, std::stop_token) { return c.attached; });
    started.sender->on("Page.navigate", [](const SentCommand&, std::stop_token) {
      return CDPValue::Object{{"errorText", "net::ERR_CONNECTION_REFUSED"}};
    });
    int closes = 0;
    started.sender->on("Browser.close", [&](const SentCommand&, std::stop_token) {
      ++closes;
      return CDPValue::Object{};
    });
    started.browser->refusesToDie = c.refusesToDie;
    try {
      WebSession::openPage(std::move(parts), {}, {});
      ADD_FAILURE() << "opened";
    } catch (const WebBrowserError& error) {
      EXPECT_EQ(error.what(), c.text);
    }
    EXPECT_GE(started.browser->terminations, 1);
    EXPECT_EQ(started.locked(), c.refusesToDie);
    EXPECT_EQ(closes, c.browserCloses);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
