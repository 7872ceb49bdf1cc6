#include "web/session/web_session.hpp"

#include <gtest/gtest.h>

#include <barrier>
#include <thread>

#include "testing/temporary_folder.hpp"
#include "web/session/web_operation_cancelled.hpp"
#include "web/session/web_outcome.hpp"
#include "web/tests/session/fake_session.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureText;

using testing::FakeSessionRig;
using testing::makeFakeSession;

TEST(WebSessionClose, ConcurrentClosesShareOneClosingAndEmptyTheSecrets) {
  FakeSessionRig rig;
  auto session = makeFakeSession(rig);
  session->addSecret("hunter2");
  std::barrier gate(2);
  rig.sender->on("Browser.close", [&](const testing::SentCommand&, std::stop_token) {
    gate.arrive_and_wait();  // hold the closing body until the second close waits
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return CDPValue::Object{};
  });
  std::thread first([&] { session->close(); });
  gate.arrive_and_wait();
  session->close();
  first.join();

  EXPECT_EQ(rig.sender->count("Browser.close"), 1u);
  EXPECT_EQ(rig.sender->sent().front().sessionID, std::nullopt);
  EXPECT_TRUE(session->isClosed());
  EXPECT_TRUE(session->secrets().empty());
  EXPECT_TRUE(rig.sender->isClosed());
  EXPECT_EQ(rig.browser->terminations, 1);
  EXPECT_EQ(session->info().pid, 4242);
  EXPECT_EQ(failureText([&] { session->operate({}, [] {}); }), "web operation unavailable: session is closed");
}

TEST(WebSessionClose, FailedCredentialCloseLeavesTheSessionOpenAndASecondCloseRepeatsTheBody) {
  FakeSessionRig rig;
  *rig.credentialFailures = 1;
  auto session = makeFakeSession(rig);
  EXPECT_EQ(failureText([&] { session->close(); }), "web operation unavailable: browser operation failed");
  EXPECT_FALSE(session->isClosed());
  session->close();
  EXPECT_TRUE(session->isClosed());
  EXPECT_EQ(rig.sender->count("Browser.close"), 2u);
}

TEST(WebSessionClose, BrowserThatRefusesToDieKeepsTheLockAndTheSessionOpen) {
  quorbelui::testing::TemporaryFolder folder;
  const ProfileRegistry registry(folder.path());
  FakeSessionRig rig;
  rig.browser->refusesToDie = true;
  auto sender = std::make_unique<testing::FakeSender>();
  WebSessionParts parts;
  parts.profile = "t";
  parts.browser = std::make_unique<testing::FakeBrowser>(7, rig.browser);
  parts.transport = std::move(sender);
  parts.lock = ProfileLock::acquire("t", registry);
  parts.credentials = std::make_unique<testing::FakeCredentials>(nullptr);
  auto session = std::make_shared<WebSession>(std::move(parts), WebSessionHooks{});

  EXPECT_EQ(failureText([&] { session->close(); }), WebBrowserError::processRefusedToDie(7).what());
  EXPECT_FALSE(session->isClosed());
  EXPECT_TRUE(std::filesystem::exists(registry.lockPath("t")));
  rig.browser->refusesToDie = false;
  session->close();
  EXPECT_FALSE(std::filesystem::exists(registry.lockPath("t")));
}

TEST(WebSessionLiveness, DeadBrowserClosesTheSessionAndAClosedOneIsNotAskedAgain) {
  FakeSessionRig rig;
  auto session = makeFakeSession(rig);
  EXPECT_TRUE(session->checkBrowserAlive());
  *rig.browser->running = false;
  EXPECT_FALSE(session->checkBrowserAlive());
  EXPECT_TRUE(session->isClosed());
  const std::size_t sent = rig.sender->sent().size();
  *rig.browser->running = true;
  EXPECT_FALSE(session->checkBrowserAlive());
  EXPECT_EQ(rig.sender->sent().size(), sent);
}

TEST(WebSessionDiscipline, SecondOperationIsRefusedAtOnceWhileTheFirstRuns) {
  FakeSessionRig rig;
  auto session = makeFakeSession(rig);
  std::barrier inside(2);
  std::barrier release(2);
  std::thread first([&] {
    session->operate({}, [&] {
      inside.arrive_and_wait();
      release.arrive_and_wait();
    });
  });
  inside.arrive_and_wait();
  EXPECT_EQ(failureText([&] { session->operate({}, [] {}); }),
            "web operation unavailable: session is busy; wait for its current operation");
  release.arrive_and_wait();
  first.join();
  EXPECT_FALSE(session->isBusy());
  EXPECT_NO_THROW(session->operate({}, [] {}));
}

TEST(WebSessionDiscipline, FailurePathNormalisesClosesWhenCancelledAndAlwaysClearsBusy) {
  struct Case {
    const char* name;
    std::function<void()> fault;
    bool cancel;
    bool browserDies;
    std::string text;
    bool closedAfter;
  };
  const std::vector<Case> cases = {
      {"browser rejection", [] { throw WebBrowserError::cdpError(-32000, "secret detail"); }, false, false,
       "CDP error -32000: browser rejected the operation", false},
      {"time-out passes unchanged", [] { throw WebBrowserError::cdpRequestTimedOut("DOM.focus"); }, false, false,
       "CDP request 'DOM.focus' exceeded its deadline.", false},
      {"foreign failure", [] { throw std::runtime_error("boom"); }, false, false,
       "web operation unavailable: browser operation failed", false},
      {"cancelled on a live browser", [] { throw WebOperationCancelled::cancelled(); }, true, false,
       "web operation unavailable: operation cancelled", true},
      {"cancelled command", [] { throw WebBrowserError::cdpRequestCancelled("Runtime.evaluate"); }, true, false,
       WebBrowserError::cdpRequestCancelled("Runtime.evaluate").what(), true},
      {"browser died", [] { throw WebBrowserError::cdpConnectionClosed("gone"); }, false, true,
       "CDP connection closed: gone", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSessionRig rig;
    auto session = makeFakeSession(rig);
    std::stop_source stop;
    if (c.cancel) stop.request_stop();
    if (c.browserDies) *rig.browser->running = false;
    EXPECT_EQ(failureText([&] { session->operate(stop.get_token(), c.fault); }), c.text);
    EXPECT_EQ(session->isClosed(), c.closedAfter);
    EXPECT_FALSE(session->isBusy());
  }
}

TEST(WebSessionDiscipline, OperationRunningWhileTheSessionClosesFailsAfterTheClose) {
  FakeSessionRig rig;
  auto session = makeFakeSession(rig);
  std::barrier inside(2);
  std::string text;
  std::thread operation([&] {
    text = failureText([&] {
      session->operate({}, [&] {
        inside.arrive_and_wait();
        while (!rig.sender->isClosed()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rig.sender->send("DOM.focus", {}, {}, "PAGE", {});
      });
    });
  });
  inside.arrive_and_wait();
  session->close();
  operation.join();
  EXPECT_EQ(text, "CDP connection closed: closed by caller");
  EXPECT_TRUE(session->isClosed());
}

TEST(WebSessionDiscipline, AFailureSaysWhetherADialogABusyScriptOrACrashKeptThePageFromAnswering) {
  struct Case {
    const char* name;
    PageHindrance hindrance;
    bool probeAnswers;
    WebBrowserError fault;
    std::string text;
    bool unanswered;
  };
  using enum PageHindrance;
  const WebBrowserError timedOut = WebBrowserError::cdpRequestTimedOut("DOM.focus");
  const WebBrowserError rejected = WebBrowserError::cdpError(-32000, "Target crashed");
  const std::vector<Case> cases = {
      {"a dialog", dialog, false, timedOut,
       "CDP request 'DOM.focus' exceeded its deadline: a JavaScript dialog is open in the page.", true},
      {"a busy script", none, false, timedOut,
       "CDP request 'DOM.focus' exceeded its deadline: a script in the page is busy.", true},
      {"a crash seen in a time-out", crashed, false, timedOut,
       "CDP request 'DOM.focus' exceeded its deadline: the page's renderer crashed.", true},
      {"a crash seen in a rejection", crashed, true, rejected,
       "web operation unavailable: the page's renderer crashed; open the page again", true},
      {"a slow page that answers the probe", none, true, timedOut, "CDP request 'DOM.focus' exceeded its deadline.",
       true},
      {"a rejection by a live page", dialog, true, rejected, "CDP error -32000: browser rejected the operation", false},
  };
  for (const Case& c : cases) {
    FakeSessionRig rig;
    auto session = makeFakeSession(rig);
    rig.sender->setPageHindrance("PAGE", c.hindrance);
    if (!c.probeAnswers)
      rig.sender->on("Runtime.evaluate", [](const testing::SentCommand& command, std::stop_token) -> CDPValue::Object {
        throw WebBrowserError::cdpRequestTimedOut(command.method);
      });
    EXPECT_EQ(failureText([&] { session->operate({}, [&] { throw c.fault; }); }), c.text) << c.name;
    EXPECT_EQ(session->isUnanswered(), c.unanswered) << c.name;
  }
}

TEST(NormalizeWebError, IsStableWhenAppliedTwice) {
  for (std::exception_ptr error :
       {std::make_exception_ptr(WebBrowserError::cdpError(-32601, "no such method")),
        std::make_exception_ptr(std::logic_error("x")), std::make_exception_ptr(WebOperationCancelled::cancelled()),
        std::make_exception_ptr(WebBrowserError::unknownSession("t"))}) {
    const WebBrowserError once = normalizeWebError(error);
    EXPECT_EQ(normalizeWebError(std::make_exception_ptr(once)), once);
  }
  EXPECT_EQ(normalizeWebError(std::make_exception_ptr(WebBrowserError::cdpError(-32601, "no such method"))).code(),
            -32601);
}

TEST(WebSessionInfo, HasExactlyThreeSortedKeysAndReadsBack) {
  const WebSessionInfo info{"t", 31, "http://127.0.0.1:8/a"};
  const std::string text = foundation::jsonText(info);
  EXPECT_EQ(text, R"({"pid":31,"profile":"t","url":"http://127.0.0.1:8/a"})");
  const foundation::JsonDocument document = foundation::parseJson(text);
  EXPECT_EQ(readWebSessionInfo(document.root(), {}), info);
  const foundation::JsonDocument missing = foundation::parseJson(R"({"profile":"t","url":"u","extra":1})");
  EXPECT_THROW(readWebSessionInfo(missing.root(), {}), foundation::JsonError);
}

TEST(WebSessionInfo, UsesTheSafeUrlOfTheSessionWithItsSecrets) {
  FakeSessionRig rig;
  WebSessionHooks hooks;
  hooks.safeURL = [](const std::string& url, const std::vector<std::string>& secrets) {
    return url + "#" + std::to_string(secrets.size());
  };
  auto session = makeFakeSession(rig, "t", 5, "http://a.test/", hooks);
  session->addSecret("s");
  EXPECT_EQ(session->info(), (WebSessionInfo{"t", 5, "http://a.test/#1"}));
}

TEST(WebSessionSecrets, ADecomposedSecretIsRedactedAsTheBrowserShowsItAndAsTyped) {
  FakeSessionRig rig;
  auto session = makeFakeSession(rig);
  session->addSecret("Cafe\u0301");
  session->addSecret("plain");
  EXPECT_EQ(session->secrets(), (std::vector<std::string>{"Cafe\u0301", "Caf\u00e9", "plain"}));

  SemanticNode shown;
  shown.text = "Caf\u00e9 au lait";
  shown.attributes.insert_or_assign("web.value", AttributeValue("Cafe\u0301 plain"));
  const SemanticNode redacted = redactTree(shown, session->secrets());
  EXPECT_EQ(redacted.text, "[REDACTED] au lait");
  EXPECT_EQ(redacted.attributes.at("web.value"), AttributeValue("[REDACTED] [REDACTED]"));
}

TEST(WebSessionShutdownGrace, GrowsWithTheScale) {
  EXPECT_EQ(WebSession::consumerShutdownGrace(1), 45);
  EXPECT_EQ(WebSession::consumerShutdownGrace(10), 135);
}

TEST(WebCredentials, ReadsItsOwnEnvironmentUntilClosed) {
  WebCredentials credentials({{"QUORBELUI_WEB_CRED_LOGIN", "pw"}}, "/home/u/Projects/.env.shared", std::nullopt);
  EXPECT_EQ(credentials.environmentSecret("LOGIN"), "pw");
  EXPECT_EQ(credentials.environmentSecret("OTHER"), std::nullopt);
  credentials.close();
  credentials.close();
  EXPECT_TRUE(credentials.isClosed());
  EXPECT_EQ(credentials.environmentSecret("LOGIN"), std::nullopt);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
