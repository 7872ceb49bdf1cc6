// Live web recording on headless Chromium: trusted input during the window
// becomes click and type steps; secret fields and script events do not.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flows/recording/flow_live_recording.hpp"
#include "flows/recording/flow_recorder.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "web/session/web_selector_target.hpp"
#include "web/session/web_standard_hooks.hpp"
#include "web/tests/browser/test_browser.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr std::string_view kSignInPage = R"HTML(<!doctype html>
<html><head><title>Sign in</title></head>
<body>
<input id="email"><input id="pw" type="password"><input id="card" autocomplete="cc-number">
<button id="go" onclick="document.getElementById('out').textContent = 'Welcome'">Continue</button>
<button data-testid="scripted" onclick="document.getElementById('go').click()">Again</button>
<p id="out"></p>
</body></html>)HTML";

TEST(FlowRecordingBrowserTest, TrustedInputBecomesStepsWithoutSecrets) {
  if (!quorbelui::testing::testBrowserInstalled()) GTEST_SKIP() << "chromium is not installed";
  quorbelui::testing::TemporaryFolder folder{"quorbelui-record-test"};
  quorbelui::testing::LoopbackHttpServer server;
  server.setPage("/", std::string(kSignInPage));
  web::WebSessionManager manager(folder.path(), {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}},
                                 web::standardWebSessionHooks());
  manager.open("r", server.url("/"), 1280, 800);

  const auto nodeOf = [&](const std::string& selector) {
    return web::resolveSelectorTarget(selector, manager.render("r"), true).id;
  };
  std::vector<std::string> notes;
  const std::vector<std::string> lines = FlowRecorder::observeWebPage(
      manager, "r", 0.1,
      [&] {
        manager.act("r", web::ClickAction{nodeOf("#go")}, std::nullopt);
        manager.act("r", web::TypeAction{nodeOf("#email"), "a@b.c"}, std::nullopt);
        // Password fields take only keys: a literal text is refused for them.
        const std::string password = nodeOf("#pw");
        for (const char* key : {"h", "u", "n", "t"}) manager.act("r", web::KeyAction{password, key, {}}, std::nullopt);
        manager.act("r", web::TypeAction{nodeOf("#card"), "4111"}, std::nullopt);
        manager.act("r", web::KeyAction{std::nullopt, "Tab", {}}, std::nullopt);
      },
      [&](const std::string& line) { notes.push_back(line); });
  EXPECT_TRUE(manager.closeAll().empty());

  // The session hides the literal text it typed itself; the password and
  // card fields leave no line at all.
  EXPECT_THAT(lines, ElementsAre("click:#go", "type:#email=[REDACTED]"));
  const FlowSpec spec = FlowRecorder::buildSpec("signed in", std::nullopt, server.url("/"), lines, "Welcome");
  std::string written = foundation::jsonDocument(spec);
  EXPECT_THAT(written, HasSubstr(R"({"action":"act","node":"#email","text":"[REDACTED]","verb":"type"})"));
  EXPECT_EQ(written.find("hunt"), std::string::npos);
  EXPECT_EQ(written.find("4111"), std::string::npos);
  EXPECT_TRUE(notes.empty()) << notes.front();
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
