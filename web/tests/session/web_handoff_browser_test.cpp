// Hand-offs with real Chromium (through the test wrapper) on loopback pages:
// an attach to a second headless browser that the test runs itself, and a
// visible browser on a virtual display that the test starts with Xvfb.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "testing/build_paths.hpp"
#include "process-guardian/process/guarded_process.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "testing/test_certificate_authority.hpp"
#include "testing/tls_loopback_proxy.hpp"
#include "web/browser/headless_browser.hpp"
#include "web/session/web_session_manager.hpp"
#include "web/session/web_standard_hooks.hpp"
#include "web/session/web_targets.hpp"
#include "kernel/lint/quorbel_json.hpp"
#include "web/tests/session/fake_session.hpp"
#include "web/tests/browser/test_browser.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::failureText;

constexpr const char* kXvfb = "/usr/bin/Xvfb";

std::string page(const std::string& body) {
  return "<!doctype html><html><head><link rel=\"icon\" href=\"data:,\"></head><body>" + body + "</body></html>";
}

TEST(WebHandoffBrowser, AttachesToAnExternalBrowserAndLeavesItRunning) {
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  server.setPage("/first.html", page("<p>First page</p>"));
  server.setPage("/attached.html", page("<p>Served by the external browser</p>"));
  auto external = HeadlessBrowser::launch({quorbelui::testing::kTestBrowser, folder / "external", 20, false});

  WebSessionManager manager(folder / "profiles", {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}}, standardWebSessionHooks());
  const WebSessionInfo opened = manager.open("t", server.url("/first.html"), 800, 600);

  WebHandoffRequest request;
  request.profile = "t";
  request.url = server.url("/attached.html") + "?secret=1";
  request.cdpEndpoint = external->endpoint().httpOrigin();
  request.expectText = "ignored";
  request.timeout = 5;
  request.width = 800;
  request.height = 600;
  const WebHandoffReport report = manager.handoff(request);
  EXPECT_EQ(foundation::jsonText(report),
            R"({"matchedCondition":"cdp_attached","mode":"attached","pid":0,"profile":"t","url":")" +
                server.url("/attached.html") + "\"}");
  const foundation::JsonDocument document = foundation::parseJson(foundation::jsonText(report));
  EXPECT_EQ(readWebHandoffReport(document.root(), {}), report);

  EXPECT_TRUE(treeContainsVisibleText("Served by the external browser", manager.render("t")));
  EXPECT_EQ(manager.list(), (std::vector<WebSessionInfo>{{"t", 0, server.url("/attached.html")}}));
  EXPECT_NE(opened.pid, 0);
  manager.close("t");
  EXPECT_TRUE(external->process().isRunning()) << "an attached browser is never closed";
  EXPECT_FALSE(std::filesystem::exists(ProfileRegistry(folder / "profiles").lockPath("t")));
  external->terminate(1);
}

// The external browser's DevTools endpoint behind a TLS front whose
// certificate a test authority issued, which the process trusts; and behind
// one whose authority it does not trust.
TEST(WebHandoffBrowser, AttachesThroughAWssEndpointAndRefusesAnUntrustedOne) {
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  server.setPage("/attached.html", page("<p>Served through TLS</p>"));
  auto external = HeadlessBrowser::launch({quorbelui::testing::kTestBrowser, folder / "external", 20, false});
  quorbelui::testing::TestCertificateAuthority authority(folder.path(), "trusted");
  quorbelui::testing::TestCertificateAuthority stranger(folder.path(), "stranger");
  ::setenv("SSL_CERT_FILE", authority.certificate().c_str(), 1);
  const int devtools = external->endpoint().port;
  quorbelui::testing::TlsLoopbackProxy front(authority.issue("IP:127.0.0.1,DNS:localhost", "devtools"), devtools);
  quorbelui::testing::TlsLoopbackProxy strangersFront(stranger.issue("IP:127.0.0.1", "stranger-devtools"), devtools);

  WebSessionManager manager(folder / "profiles", {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}},
                            standardWebSessionHooks());
  WebHandoffRequest request;
  request.profile = "t";
  request.url = server.url("/attached.html");
  request.cdpEndpoint = "wss://localhost:" + std::to_string(front.port()) + external->endpoint().browserPath;
  request.timeout = 5;
  request.width = 800;
  request.height = 600;
  const WebHandoffReport report = manager.handoff(request);
  EXPECT_EQ(report.mode, "attached");
  EXPECT_EQ(report.url, server.url("/attached.html"));
  const Quorbel verified = manager.verify("t", "Served through TLS");
  EXPECT_EQ(verified.status, Quorbel::Status::pass) << foundation::jsonText(verified);
  manager.close("t");

  request.cdpEndpoint = "wss://127.0.0.1:" + std::to_string(strangersFront.port()) + external->endpoint().browserPath;
  EXPECT_EQ(failureText([&] { manager.handoff(request); }),
            "CDP connection closed: TLS handshake failed: certificate verify failed (unable to get local issuer "
            "certificate)");
  EXPECT_TRUE(manager.list().empty());
  EXPECT_TRUE(external->process().isRunning());
  external->terminate(1);
}

// A virtual display for the test's process, stopped with the fixture.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int pipe[2];
    if (::access(kXvfb, X_OK) != 0 || ::pipe2(pipe, O_CLOEXEC) != 0) return;
    server_ = guardian::GuardedProcess::spawn({kXvfb,
                                               {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
                                               "/",
                                               {{"PATH", "/usr/bin:/bin"}},
                                               std::nullopt,
                                               pipe[1],
                                               std::nullopt});
    ::close(pipe[1]);
    std::string number;
    char c = 0;
    while (::read(pipe[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(pipe[0]);
    if (number.empty()) return;
    display_ = ":" + number;
    if (const char* previous = std::getenv("DISPLAY")) previousDisplay_ = previous;
    ::setenv("DISPLAY", display_.c_str(), 1);
  }
  // Later tests in the process see the display they had before.
  ~VirtualDisplay() {
    if (!display_.empty()) {
      if (previousDisplay_) ::setenv("DISPLAY", previousDisplay_->c_str(), 1);
      else ::unsetenv("DISPLAY");
    }
    if (server_) server_->stop(1);
  }
  bool available() const { return !display_.empty(); }

 private:
  std::unique_ptr<guardian::GuardedProcess> server_;
  std::string display_;
  std::optional<std::string> previousDisplay_;
};

TEST(WebHandoffBrowser, AVisibleBrowserMeetsTheURLConditionAndTheProfileResumesHeadless) {
  VirtualDisplay display;
  if (!display.available()) GTEST_SKIP() << "no Xvfb to show a visible browser on";
  quorbelui::testing::TemporaryFolder folder;
  quorbelui::testing::LoopbackHttpServer server;
  // The person's click, played by the page: it moves on by itself.
  server.setPage("/start.html", page("<p>Sign in</p><script>setTimeout(() => location.href = '/done.html', 600)"
                                     "</script>"));
  server.setPage("/done.html", page("<p>Signed in</p>"));
  WebSessionManager manager(folder.path(), {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}}, standardWebSessionHooks());

  WebHandoffRequest request;
  request.profile = "t";
  request.url = server.url("/start.html");
  request.expectURLSubstring = "/done";
  request.timeout = 30;
  request.width = 800;
  request.height = 600;
  const WebHandoffReport report = manager.handoff(request);
  EXPECT_EQ(report.mode, "headed_completed");
  EXPECT_EQ(report.matchedCondition, "expect_url:/done");
  EXPECT_EQ(report.url, server.url("/done.html"));
  const std::shared_ptr<WebSession> resumed = manager.liveSession("t");
  EXPECT_EQ(report.pid, resumed->browser().pid());
  EXPECT_FALSE(resumed->browser().isHeaded());
  EXPECT_TRUE(treeContainsVisibleText("Signed in", manager.render("t")));

  // Without a URL the visible browser reopens the session's page; a text
  // that never shows ends the wait at the deadline, the visible browser kept.
  WebHandoffRequest unmet;
  unmet.profile = "t";
  unmet.expectText = "Never shown";
  unmet.timeout = 2.5;
  unmet.width = 800;
  unmet.height = 600;
  EXPECT_EQ(failureText([&] { manager.handoff(unmet); }),
            "web operation unavailable: interactive handoff did not satisfy condition within 2s");
  const std::shared_ptr<WebSession> headed = manager.liveSession("t");
  EXPECT_TRUE(headed->browser().isHeaded());
  EXPECT_EQ(headed->currentURL(), server.url("/done.html"));
  EXPECT_TRUE(manager.closeAll().empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
