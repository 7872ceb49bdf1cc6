// Live web recording on headless Chromium: trusted input during the window
// becomes click and type steps; secret fields and script events do not.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "flows/recording/flow_live_recording.hpp"
#include "flows/recording/flow_recorder.hpp"
#include "flows/running/flow_runner.hpp"
#include "flows/running/flow_scenarios.hpp"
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
using ::testing::StartsWith;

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
        manager.act("r", web::TypeAction{nodeOf("#card"), "4111111111111111"}, std::nullopt);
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
  // The whole number: its first digits may well be in the page server's port.
  EXPECT_EQ(written.find("4111111111111111"), std::string::npos);
  EXPECT_TRUE(notes.empty()) << notes.front();
}

// Each control appends its letter to the log, so the log shows which were pressed, in order.
constexpr std::string_view kControlsPage = R"HTML(<!doctype html>
<html><head><title>Controls</title></head>
<body>
<button id="a b" onclick="log.textContent += 'A'">One</button>
<button data-testid='x"y' onclick="log.textContent += 'B'">Two</button>
<section><span onclick="log.textContent += 'C'">Three</span></section>
<p id="log">log:</p>
</body></html>)HTML";

// No step of the replayed flow names a scenario.
class NoScenarios final : public FlowScenarios {
 public:
  SemanticNode open(const std::string&) override { throw std::logic_error("no scenario"); }
  probe::StepResult act(const std::string&, const probe::ProbeAction&) override {
    throw std::logic_error("no scenario");
  }
  QuorbelEngine::Hosted::Judged verify(const std::string&) override { throw std::logic_error("no scenario"); }
  SemanticNode tree(const std::string&) override { throw std::logic_error("no scenario"); }
};

TEST(FlowRecordingBrowserTest, ARecordedFlowReplaysToTheSameSteps) {
  if (!quorbelui::testing::testBrowserInstalled()) GTEST_SKIP() << "chromium is not installed";
  quorbelui::testing::TemporaryFolder folder{"quorbelui-replay-test"};
  quorbelui::testing::LoopbackHttpServer server;
  server.setPage("/", std::string(kControlsPage));
  web::WebSessionManager manager(folder.path(), {{"QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser}},
                                 web::standardWebSessionHooks());
  manager.open("r", server.url("/"), 1280, 800);
  // The node whose text, or else whose tag, is the given one.
  const auto nodeOf = [&](const std::string& text, const std::string& tag) {
    const SemanticNode tree = manager.render("r");
    for (const SemanticNode* node : tree.flattened()) {
      const AttributeValue* nodeTag = node->attribute("web.tag");
      if (node->text == text || (nodeTag != nullptr && nodeTag->stringValue() == tag))
        return node->id.empty() ? node->structuralPath : node->id;
    }
    return std::string();
  };
  std::vector<std::string> notes;
  const std::vector<std::string> lines = FlowRecorder::observeWebPage(
      manager, "r", 0.1,
      [&] {
        for (const std::string& node : {nodeOf("One", "-"), nodeOf("Two", "-"), nodeOf("-", "span")})
          manager.act("r", web::ClickAction{node}, std::nullopt);
      },
      [&](const std::string& line) { notes.push_back(line); });
  manager.close("r");
  ASSERT_THAT(lines, ElementsAre(R"(click:#a\ b)", R"(click:[data-testid="x\"y"])", "click:span"));
  EXPECT_TRUE(notes.empty()) << notes.front();

  // Replayed in a fresh session, the same controls are pressed in the same order.
  const FlowSpec spec = FlowRecorder::buildSpec("controls", std::nullopt, server.url("/"), lines, "log:ABC");
  NoScenarios scenarios;
  ManagerWebSessionPort port(manager, {});
  const FlowTrace trace = FlowRunner::run(spec, scenarios, port, "replay");
  std::vector<std::string> summaries;
  for (const FlowStepResult& step : trace.steps) summaries.push_back(step.summary);
  EXPECT_THAT(summaries, ElementsAre("opened '" + server.url("/") + "'", "web act 'click'", "web act 'click'",
                                     "web act 'click'", StartsWith("web verify ("), StartsWith("web diff ")));
  EXPECT_EQ(trace.steps[4].status, FlowStatus::pass);  // the log shows A, B and C
  EXPECT_TRUE(manager.closeAll().empty());
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
