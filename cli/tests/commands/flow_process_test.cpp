// `quorbelui flow` as a user runs it: a scenario flow of the demo catalogue,
// and a page flow on headless Chromium served from loopback.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include "testing/child_run.hpp"
#include "cli/tests/commands/process_listing.hpp"
#include "testing/build_paths.hpp"
#include "testing/loopback_http_server.hpp"
#include "testing/temporary_folder.hpp"
#include "web/tests/browser/test_browser.hpp"

namespace quorbelui::cli::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

const std::string kProgram = quorbelui::testing::binaryDir() + "/programs/quorbelui";

constexpr std::string_view kWelcomePage = R"(<!doctype html>
<html><head><title>Form</title></head>
<body>
<h1>Sign in</h1>
<button id="go" onclick="document.getElementById('out').textContent = 'Welcome'">Continue</button>
<p id="out"></p>
</body></html>)";

class FlowProcessTest : public ::testing::Test {
 protected:
  quorbelui::testing::TemporaryFolder folder{"quorbelui-flow-test"};

  std::string specFile(const std::string& json) {
    const fs::path path = folder.path() / "flow.json";
    std::ofstream(path) << json;
    return path.string();
  }
};

TEST_F(FlowProcessTest, ScenarioFlowKeepsStateBetweenSteps) {
  const std::string spec =
      specFile(R"({"name":"toggle","scenario":"demo-toggle-layout","steps":[{"action":"open"},)"
               R"({"action":"act","verb":"toggle","node":"advanced-toggle"},{"action":"verify"},{"action":"diff"}]})");
  ChildResult brief = runChild(kProgram, {"flow", spec, "--format", "agent-brief"});
  EXPECT_EQ(brief.status, 0) << brief.out << brief.err;
  EXPECT_THAT(brief.out, MatchesRegex("QuorbelUI Flow Trace \\| name=toggle \\| status=PASS \\| steps=4 \\| "
                                      "duration=[0-9]+\\.[0-9]ms\n(.|\n)*"));
  EXPECT_THAT(brief.out, HasSubstr("(+2/-1/~"));
  EXPECT_THAT(brief.out, HasSubstr("\u2014 acted 'toggle' on 'advanced-toggle'\n"));
  EXPECT_THAT(brief.out, HasSubstr("- [3:diff] PASS (+0/-0/~0) \u2014 diffed +0/-0/~0 nodes\n"));
  EXPECT_THAT(brief.out, HasSubstr("\nDiffs: step 1 (act): +2 -1 ~"));

  ChildResult markdown = runChild(kProgram, {"flow", spec, "--format", "MARKDOWN"});
  EXPECT_EQ(markdown.status, 0) << markdown.err;
  EXPECT_THAT(markdown.out, StartsWith("### Flow Trace: `toggle` (PASS, "));

  ChildResult blank = runChild(kProgram, {"flow", specFile(R"({"name":" ","steps":[{"action":"open"}]})")});
  EXPECT_EQ(blank.status, 2);
  EXPECT_EQ(blank.out, "");
  EXPECT_EQ(blank.err, "flow unavailable: flow spec 'name' must be non-empty\n");
}

TEST_F(FlowProcessTest, PageFlowsThatPassOrAreRefusedLeaveNoBrowserOrProfile) {
  if (!quorbelui::testing::testBrowserInstalled()) GTEST_SKIP() << "chromium is not installed";
  quorbelui::testing::LoopbackHttpServer server;
  server.setPage("/", std::string(kWelcomePage));
  ::setenv("QUORBELUI_WEB_BROWSER", quorbelui::testing::kTestBrowser.c_str(), 1);
  const fs::path temporary = folder.path() / "tmp";
  fs::create_directories(temporary);
  ::setenv("TMPDIR", temporary.c_str(), 1);

  const std::string spec = specFile(R"({"name":"page","url":")" + server.url("/") +
                                    R"(","steps":[{"action":"open"},{"action":"act","node":"#go",)"
                                    R"("expectText":"Welcome"},{"action":"verify"},{"action":"diff"}]})");
  ChildResult passed = runChild(kProgram, {"flow", spec});
  // A page the browser refuses to open ends the session too: the browser is
  // closed, not only killed, so its own temporary folders go with it.
  ChildResult refused = runChild(
      kProgram, {"flow", specFile(R"({"name":"refused","url":"http://127.0.0.1:9/","steps":[{"action":"open"}]})")});
  ::unsetenv("TMPDIR");
  EXPECT_EQ(passed.status, 0) << passed.out << passed.err;
  EXPECT_THAT(passed.out, StartsWith("{\"name\":\"page\",\"status\":\"pass\",\"steps\":["));
  EXPECT_EQ(refused.status, 2) << refused.out << refused.err;
  EXPECT_THAT(refused.out, HasSubstr("web operation unavailable: browser rejected navigation"));
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(temporary)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{}) << "a profile or browser folder was left behind";
  EXPECT_TRUE(processesMentioning(temporary.string()).empty()) << "a browser was left running";

  ChildResult early = runChild(
      kProgram,
      {"flow", specFile(R"({"name":"early","steps":[{"action":"act","node":"#go"}]})"), "--format", "agent-brief"});
  EXPECT_EQ(early.status, 2);
  EXPECT_THAT(early.out, HasSubstr("- [0:act] UNAVAILABLE \u2014 act step requires an open web session"));
}

TEST_F(FlowProcessTest, RecordFilesTheCompiledFlowUnderTheProject) {
  const fs::path project = folder.path() / "D";
  ChildResult recorded = runChild(kProgram, {"record", "--name", "My Flow!", "--url", "http://127.0.0.1:9/", "--action",
                                             "click:#go", "--project", project.string()});
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  std::ifstream file(project / ".quorbelui/flows/my-flow.json");
  const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, recorded.out);
  EXPECT_EQ(written,
            "{\n  \"name\": \"My Flow!\",\n  \"steps\": [\n    {\n      \"action\": \"open\",\n      \"url\": "
            "\"http://127.0.0.1:9/\"\n    },\n    {\n      \"action\": \"act\",\n      \"node\": \"#go\",\n      "
            "\"verb\": \"click\"\n    },\n    {\n      \"action\": \"verify\"\n    },\n    {\n      \"action\": "
            "\"diff\"\n    }\n  ],\n  \"url\": \"http://127.0.0.1:9/\"\n}\n");

  ChildResult noTarget = runChild(kProgram, {"record", "--live"});
  EXPECT_EQ(noTarget.status, 2);
  EXPECT_EQ(noTarget.err, "Error: --live requires either --url <url> or --app <app>\n");
  ChildResult notRunning = runChild(kProgram, {"record", "--live", "--app", " nope "});
  EXPECT_EQ(notRunning.status, 2);
  EXPECT_EQ(notRunning.err, "Error: app 'nope' is not currently running\n");
  EXPECT_EQ(notRunning.out, "");
}

TEST_F(FlowProcessTest, ExploreActsOnEveryProbeAndDrawsEachStep) {
  const fs::path out = folder.path() / "drawings";
  ChildResult explored = runChild(kProgram, {"explore", "demo-toggle-layout", "--summary", "--out", out.string()});
  EXPECT_EQ(explored.status, 0) << explored.err;
  EXPECT_THAT(explored.out, MatchesRegex("PASS  tap advanced-toggle  [^\n]*\nPASS  toggle advanced-toggle  [^\n]*\n"
                                         "2 of 2 actions pass; 0 changed nothing\n"));
  for (const char* name : {"initial.svg", "tap-advanced-toggle.svg", "toggle-advanced-toggle.svg"})
    EXPECT_TRUE(fs::is_regular_file(out / name)) << name;

  ChildResult nothing = runChild(kProgram, {"explore", "demo-truncating-label"});
  EXPECT_EQ(nothing.status, 2);
  EXPECT_EQ(nothing.err,
            "quorbelui: scenario 'demo-truncating-label' exposes no actionable probes; nothing to explore\n");
  ChildResult notFinite = runChild(kProgram, {"explore", "demo-toggle-layout", "--slider-value", "nan"});
  EXPECT_EQ(notFinite.status, 2);
  EXPECT_EQ(notFinite.err, "quorbelui: --slider-value must be a finite number\n");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli::testing
