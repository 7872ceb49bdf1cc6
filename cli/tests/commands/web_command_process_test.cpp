// `quorbelui web` as a user runs it: the built program starts a daemon on a
// socket in a temporary folder, which drives headless Chromium on a page
// served from loopback; later commands reach the same session.

#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <stdlib.h>

#include "testing/build_paths.hpp"
#include "testing/child_run.hpp"
#include "cli/tests/commands/process_listing.hpp"
#include "testing/json_inspection.hpp"
#include "kernel/tree/semantic_node_json.hpp"
#include "platform/foundation/json.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "testing/test_certificate_authority.hpp"
#include "testing/tls_loopback_proxy.hpp"
#include "web/browser/headless_browser.hpp"
#include "web/session/web_session_info.hpp"
#include "web/tests/browser/test_browser.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";

constexpr std::string_view kFormPage = R"(<!doctype html>
<html><head><title>Form</title></head>
<body>
<h1>Sign in</h1>
<button id="go" onclick="document.getElementById('out').textContent = 'Welcome'">Continue</button>
<p id="out"></p>
</body></html>)";

// The browser pid of the first session record printed.
pid_t firstPid(const std::string& printed) {
  foundation::JsonDocument document = foundation::parseJson(printed);
  for (foundation::JsonValue item : foundation::readArray(document.root(), {}))
    return web::readWebSessionInfo(item, {}).pid;
  return -1;
}

// The id of the rendered node that shows the text.
std::string nodeLabelled(const std::string& rendered, const std::string& label) {
  foundation::JsonDocument document = foundation::parseJson(rendered);
  SemanticNode tree = semanticNodeFromJson(document.root());
  for (const SemanticNode* node : tree.flattened())
    if (node->text == label) return node->id;
  return "";
}

class WebCommandProcessTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder folder{"quorbelui-web"};
  std::string socket = (folder.path() / "d" / "web.sock").string();
  quorbelui::testing::LoopbackHttpServer server;

  void SetUp() override {
    server.setPage("/form.html", std::string(kFormPage));
    ::setenv("QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser.c_str(), 1);
    ::setenv("QUORBELUI_WEB_PROFILE_ROOT", (folder.path() / "profiles").c_str(), 1);
  }

  // Stops the daemon, and kills it by pid when it does not stop.
  void TearDown() override {
    runChild(kProgram, {"daemon", "stop", "--socket", socket});
    for (pid_t pid : processesMentioning(socket))
      if (!endsWithin(pid, 20s)) ::kill(pid, SIGKILL);
  }

  ChildResult web(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "web");
    arguments.insert(arguments.end(), {"--socket", socket});
    return runChild(kProgram, arguments);
  }
};

TEST_F(WebCommandProcessTest, OpenRenderListAndCloseReachOneSessionInTheDaemon) {
  const std::string url = server.url("/form.html");
  ChildResult opened = web({"open", url});
  ASSERT_EQ(opened.status, 0) << opened.err;
  EXPECT_THAT(opened.out, StartsWith("[{\"pid\":"));
  EXPECT_THAT(opened.out, HasSubstr("\"profile\":\"default\",\"url\":\"" + url + "\"}]\n"));
  const pid_t browser = firstPid(opened.out);
  EXPECT_TRUE(processExists(browser));

  ChildResult rendered = web({"render"});
  EXPECT_EQ(rendered.status, 0) << rendered.err;
  EXPECT_THAT(rendered.out, HasSubstr("Sign in"));
  EXPECT_THAT(rendered.out, HasSubstr("Continue"));

  ChildResult listed = web({"list"});
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out, opened.out);

  ChildResult passing = web({"verify", "--expect-text", "Sign in"});
  EXPECT_EQ(passing.status, 0) << passing.out << passing.err;
  EXPECT_THAT(passing.out, HasSubstr("\"status\":\"PASS\""));
  // The rendered tree, saved, judges as the session judged its page.
  const fs::path saved = folder.path() / "rendered.json";
  std::ofstream(saved) << rendered.out;
  ChildResult judged = runChild(kProgram, {"judge", "--web", saved.string(), "--name", "web/default"});
  EXPECT_EQ(judged.status, passing.status) << judged.out << judged.err;
  EXPECT_EQ(InspectedJson(judged.out).text("/findings"), InspectedJson(passing.out).text("/findings"));
  ChildResult failing = web({"verify", "--expect-text", "Nope"});
  EXPECT_EQ(failing.status, 1) << failing.err;
  EXPECT_THAT(failing.out, HasSubstr("\"status\":\"FAIL\""));

  const std::string button = nodeLabelled(rendered.out, "Continue");
  ASSERT_FALSE(button.empty()) << rendered.out;
  ChildResult acted = web({"act", "--action", "click", "--node", button, "--expect-text", "Welcome"});
  EXPECT_EQ(acted.status, 0) << acted.out << acted.err;
  EXPECT_THAT(acted.out, HasSubstr("\"status\":\"PASS\""));
  EXPECT_THAT(acted.out, HasSubstr("\"delta\":"));

  ChildResult closed = web({"close"});
  EXPECT_EQ(closed.status, 0) << closed.err;
  EXPECT_EQ(closed.out, "[]\n");
  EXPECT_TRUE(endsWithin(browser, 20s));
}

// A browser's DevTools endpoint behind a TLS front: the daemon that the
// command starts trusts the test's authority (SSL_CERT_FILE), and refuses a
// front whose certificate another authority issued.
TEST_F(WebCommandProcessTest, HandoffAttachesToAWssEndpointAndVerifiesThroughIt) {
  auto external =
      web::HeadlessBrowser::launch({quorbelui::testing::kTestBrowser, folder.path() / "external", 20, false});
  quorbelui::testing::TestCertificateAuthority authority(folder.path(), "trusted");
  quorbelui::testing::TestCertificateAuthority stranger(folder.path(), "stranger");
  ::setenv("SSL_CERT_FILE", authority.certificate().c_str(), 1);
  const int devtools = external->endpoint().port;
  quorbelui::testing::TlsLoopbackProxy front(authority.issue("IP:127.0.0.1,DNS:localhost", "devtools"), devtools);
  quorbelui::testing::TlsLoopbackProxy strangersFront(stranger.issue("IP:127.0.0.1", "stranger"), devtools);
  const auto endpoint = [&](int port) {
    return "wss://localhost:" + std::to_string(port) + external->endpoint().browserPath;
  };

  ChildResult attached =
      web({"handoff", server.url("/form.html"), "--cdp-url", endpoint(front.port()), "--profile", "ext"});
  ASSERT_EQ(attached.status, 0) << attached.err;
  EXPECT_THAT(attached.out, HasSubstr("\"mode\":\"attached\""));
  ChildResult verified = web({"verify", "--profile", "ext", "--expect-text", "Sign in"});
  EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
  EXPECT_THAT(verified.out, HasSubstr("\"status\":\"PASS\""));
  EXPECT_EQ(web({"close", "--profile", "ext"}).status, 0);

  ChildResult refused = web({"handoff", "--cdp-url", endpoint(strangersFront.port()), "--profile", "other"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err,
            "web-unavailable: CDP connection closed: TLS handshake failed: certificate verify failed (unable to get "
            "local issuer certificate)\n");
  external->terminate(1);
}

TEST_F(WebCommandProcessTest, DaemonStopLeavesNoBrowser) {
  ChildResult opened = web({"open", server.url("/form.html"), "--profile", "other"});
  ASSERT_EQ(opened.status, 0) << opened.err;
  const pid_t browser = firstPid(opened.out);
  ChildResult stopped = runChild(kProgram, {"daemon", "stop", "--socket", socket});
  EXPECT_EQ(stopped.status, 0) << stopped.err;
  EXPECT_TRUE(endsWithin(browser, 30s));
  EXPECT_FALSE(fs::exists(folder.path() / "profiles" / "other" / "SingletonLock"));
}

TEST_F(WebCommandProcessTest, VerifyWithAURLOpensFirstAndAFailedOpenStops) {
  ChildResult verified = web({"verify", server.url("/form.html"), "--profile", "fresh", "--expect-text", "Sign in"});
  EXPECT_EQ(verified.status, 0) << verified.err;
  EXPECT_THAT(verified.out, StartsWith("{"));
  EXPECT_THAT(verified.out, HasSubstr("\"status\":\"PASS\""));
  EXPECT_THAT(verified.out, ::testing::Not(HasSubstr("\"profile\":\"fresh\",\"url\"")));

  // Commands of one profile at once each verify the page they opened, not another's opened in between.
  server.setPage("/other.html", "<!doctype html><html><body><h1>Other page</h1></body></html>");
  std::vector<std::future<ChildResult>> runs;
  for (int i = 0; i < 3; ++i) {
    runs.push_back(std::async(std::launch::async, [&] {
      return web({"verify", server.url("/form.html"), "--profile", "fresh", "--expect-text", "Sign in"});
    }));
    runs.push_back(std::async(std::launch::async, [&] {
      return web({"verify", server.url("/other.html"), "--profile", "fresh", "--expect-text", "Other page"});
    }));
  }
  for (std::future<ChildResult>& run : runs) {
    ChildResult result = run.get();
    EXPECT_EQ(result.status, 0) << result.err << result.out.substr(0, 400);
  }

  ChildResult refused = web({"verify", "not a url", "--profile", "other"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "web-unavailable: web_open requires a valid URL\n");
  EXPECT_THAT(refused.out, HasSubstr("\"ok\":false"));
}

TEST_F(WebCommandProcessTest, RefusalsAndFailuresAsTheUserSeesThem) {
  ChildResult typed = web({"act", "--action", "type", "--node", "n"});
  EXPECT_EQ(typed.status, 2);
  EXPECT_EQ(typed.out, "");
  EXPECT_EQ(typed.err, "quorbelui: type requires text; use credential for secrets\n");
  EXPECT_FALSE(fs::exists(socket)) << "a local refusal starts no daemon";

  // A page to capture is opened first: capture works on the profile's open page.
  ChildResult stray = web({"capture", "http://127.0.0.1:1/page.html", "--output-path", "shot.png"});
  EXPECT_EQ(stray.status, 2);
  EXPECT_EQ(stray.err,
            "quorbelui: web capture takes no URL: it works on the page open in the profile; open the URL first with "
            "web open\n");
  EXPECT_FALSE(fs::exists(socket));

  ChildResult bogus = web({"bogus"});
  EXPECT_EQ(bogus.status, 2);
  EXPECT_THAT(bogus.err, StartsWith("Error: "));
  EXPECT_FALSE(fs::exists(socket));

  std::string longSocket = (folder.path() / std::string(104 - folder.path().string().size() - 1, 's')).string();
  ASSERT_EQ(longSocket.size(), 104u);
  ChildResult tooLong = runChild(kProgram, {"web", "list", "--socket", longSocket});
  EXPECT_EQ(tooLong.status, 2);
  EXPECT_EQ(tooLong.out, "");
  EXPECT_EQ(tooLong.err, "quorbelui: daemon unavailable: socket path is invalid or too long\n");

  ChildResult noURL = web({"open"});
  EXPECT_EQ(noURL.status, 2);
  EXPECT_EQ(noURL.err, "web-unavailable: web_open requires a valid URL\n");
  EXPECT_EQ(noURL.out,
            "{\"error\":\"web-unavailable: web_open requires a valid URL\",\"findings\":[{\"message\":\"Browser "
            "observation or input could not be completed; no UI quorbel was produced.\",\"nodeID\":\"web-root\","
            "\"rule\":\"web-unavailable\",\"severity\":\"warning\"}],\"ok\":false}\n");

  ChildResult listed = web({"list"});
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.out, "[]\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
