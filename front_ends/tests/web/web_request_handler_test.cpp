#include "front_ends/web/web_request_handler.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "front_ends/web/web_operation_deadline.hpp"
#include "front_ends/web/web_request_action.hpp"
#include "runtime/environment/live_runtime_failure.hpp"
#include "front_ends/tests/web/recording_web_sessions.hpp"

namespace quorbelui::cli {
namespace {
namespace QUORBELUI_TEST_UNIT {

using testing::RecordingWebSessions;

// The refusal's text, or "" when the call went through.
std::string refusal(const WebRequest& request, std::string_view method, RecordingWebSessions& sessions) {
  try {
    perform(request, method, sessions);
    return "";
  } catch (const LiveRuntimeFailure& failure) {
    return failure.what();
  }
}

TEST(WebRequestHandlerTest, RefusalsComeBeforeAnySessionCall) {
  struct Case {
    std::string method;
    WebRequest request;
    std::string text;
  };
  const Case cases[] = {
      {"web_open", {"p"}, "web_open requires a valid URL"},
      {"web_open", {.profile = "p", .url = ""}, "web_open requires a valid URL"},
      {"web_open", {.profile = "p", .url = "http://exa mple/"}, "web_open requires a valid URL"},
      {"web_bogus", {"p"}, "unknown web operation"},
      {"Web_list", {"p"}, "unknown web operation"},
  };
  for (const Case& c : cases) {
    RecordingWebSessions sessions;
    EXPECT_EQ(refusal(c.request, c.method, sessions), c.text) << c.method;
    EXPECT_TRUE(sessions.calls.empty()) << c.method;
  }
}

TEST(WebRequestHandlerTest, SessionCallsAndTheirAnswers) {
  RecordingWebSessions sessions;
  WebResult listed = perform({"ignored"}, "web_list", sessions);
  EXPECT_EQ(std::get<WebSessionList>(listed).sessions, sessions.sessions);

  WebResult opened = perform({.profile = "p", .url = "http://127.0.0.1:8/f.html"}, "web_open", sessions);
  EXPECT_EQ(std::get<WebSessionList>(opened).sessions,
            (std::vector<web::WebSessionInfo>{{"p", 7, "http://127.0.0.1:8/f.html"}}));

  EXPECT_EQ(std::get<SemanticNode>(perform({"p"}, "web_render", sessions)).id, "web-root");
  std::get<Quorbel>(perform({.profile = "p", .expectText = "Sign in"}, "web_verify", sessions));
  WebResult closed = perform({"p"}, "web_close", sessions);
  EXPECT_EQ(std::get<WebSessionList>(closed).sessions, sessions.sessions);
  EXPECT_EQ(sessions.calls, (std::vector<std::string>{"list", "open p http://127.0.0.1:8/f.html 1280x800", "render p",
                                                      "verify p Sign in", "close p", "list"}));
}

TEST(WebRequestHandlerTest, TransferEvaluationCaptureAndHandoffArguments) {
  struct Case {
    std::string method;
    WebRequest request;
    std::string outcome;  // the refusal, or the session call
  };
  const Case cases[] = {
      {"web_upload", {.profile = "p", .node = ""}, "web_upload requires node from web_render"},
      {"web_upload", {.profile = "p", .node = "n", .files = " , ,\t"}, "web_upload requires nonempty files"},
      {"web_upload",
       {.profile = "p", .node = "n", .files = " /a.txt,,\t/b.txt\n\t\n"},
       "upload p n [/a.txt][/b.txt] <absent>"},
      {"web_download", {.profile = "p", .url = ""}, "download p <absent> <absent> <absent> 30"},
      {"web_download", {.profile = "p", .url = "http://bad host/"}, "web_download url is invalid"},
      {"web_download",
       {.profile = "p", .url = "http://127.0.0.1/f", .node = "", .outputDir = "/out", .timeout = 5},
       "download p <absent> http://127.0.0.1/f /out 5"},
      {"web_eval", {.profile = "p", .expression = " \n\t "}, "web_eval requires a nonempty expression"},
      {"web_eval", {.profile = "p"}, "web_eval requires a nonempty expression"},
      {"web_eval", {.profile = "p", .node = "", .expression = "  1+1 "}, "eval p [  1+1 ] <absent>"},
      {"web_capture", {.profile = "p", .node = "", .outputPath = ""}, "capture p <absent> [] [<absent>]"},
      {"web_capture", {.profile = "p", .node = "n", .baselinePath = "/b.png"}, "capture p n [<absent>] [/b.png]"},
      {"web_handoff",
       {.profile = "p", .url = ""},
       "handoff p <absent> <absent> <absent> <absent> 120 headless 1280x800"},
      {"web_handoff", {.profile = "p", .url = "not a url"}, "web_handoff url is invalid"},
      {"web_handoff",
       {.profile = "p",
        .url = "http://127.0.0.1/",
        .expectText = "Hi",
        .cdpURL = "ws://127.0.0.1:1/x",
        .expectURL = "/done",
        .timeout = 9,
        .keepHeaded = true},
       "handoff p http://127.0.0.1/ ws://127.0.0.1:1/x Hi /done 9 headed 1280x800"},
  };
  for (const Case& c : cases) {
    RecordingWebSessions sessions;
    std::string outcome = refusal(c.request, c.method, sessions);
    if (outcome.empty() && sessions.calls.size() == 1) outcome = sessions.calls.front();
    EXPECT_EQ(outcome, c.outcome) << c.method;
  }
}

TEST(WebRequestHandlerTest, AFailedCloseSkipsTheListingAndPassesThroughUnchanged) {
  RecordingWebSessions sessions;
  sessions.closeFailure = web::WebBrowserError::unknownSession("p");
  try {
    perform({"p"}, "web_close", sessions);
    FAIL() << "close should fail";
  } catch (const web::WebBrowserError& error) {
    EXPECT_EQ(error.errorCase(), web::WebBrowserError::Case::unknownSession);
  }
  EXPECT_EQ(sessions.calls, std::vector<std::string>{"close p"});
}

TEST(WebRequestHandlerTest, UploadListsSplitTrimAndKeepOrder) {
  struct Case {
    std::optional<std::string> files;
    std::vector<std::string> list;
  };
  const Case cases[] = {
      {" \t/a/one.txt ,, \t/b/two words.txt\n\t\n", {"/a/one.txt", "/b/two words.txt"}},
      {"  , ,\t,", {}},
      {std::nullopt, {}},
      {"", {}},
      {"x\r,y", {"x\r", "y"}},
      {"/z\n/y,/x", {"/z", "/y", "/x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(uploadFileList(c.files), c.list) << c.files.value_or("<absent>");
}

TEST(WebRequestHandlerTest, ActionsAreBuiltOrRefusedBeforeTheSessionIsCalled) {
  struct Case {
    WebRequest request;
    std::string outcome;  // the refusal, or the session call
  };
  const std::string unknown = "web action must be click, type, credential, key or submit";
  const std::string needsNode = "web action requires node from web_render";
  const std::string typeText = "type requires text; use credential for secrets";
  const std::string credential = "credential action requires a reference and forbids literal text";
  const Case cases[] = {
      {{.profile = "p"}, unknown},
      {{.profile = "p", .action = "Click", .node = "n"}, unknown},
      {{.profile = "p", .action = "hover", .node = "n"}, unknown},
      {{.profile = "p", .action = "click"}, needsNode},
      {{.profile = "p", .action = "submit", .node = ""}, needsNode},
      {{.profile = "p", .action = "click", .node = "n", .text = "ignored", .key = "x", .expectText = "Hi"},
       "act p click(n) Hi"},
      {{.profile = "p", .action = "submit", .node = "n"}, "act p submit(n) <absent>"},
      {{.profile = "p", .action = "type", .node = "n"}, typeText},
      {{.profile = "p", .action = "type", .node = "n", .text = ""}, "act p type(n,) <absent>"},
      {{.profile = "p", .action = "type", .node = "n", .text = "t", .credential = "c"}, typeText},
      {{.profile = "p", .action = "credential", .node = "n", .credential = "op://v/i/f"},
       "act p credential(n,op://v/i/f) <absent>"},
      {{.profile = "p", .action = "credential", .node = "n", .credential = ""}, credential},
      {{.profile = "p", .action = "credential", .node = "n", .text = "", .credential = "c"}, credential},
      {{.profile = "p", .action = "key"}, "key action requires a key"},
      {{.profile = "p", .action = "key", .key = ""}, "key action requires a key"},
      {{.profile = "p", .action = "key", .key = "Enter", .modifiers = "shift,,meta"},
       "act p key(<absent>,Enter,shift|meta) <absent>"},
      {{.profile = "p", .action = "key", .node = "", .key = "a", .modifiers = "ctrl, alt"},
       "act p key(,a,ctrl| alt) <absent>"},
  };
  for (const Case& c : cases) {
    RecordingWebSessions sessions;
    std::string outcome = refusal(c.request, "web_act", sessions);
    if (outcome.empty() && sessions.calls.size() == 1) outcome = sessions.calls.front();
    EXPECT_EQ(outcome, c.outcome) << c.request.action.value_or("<absent>");
    if (outcome != c.outcome || sessions.calls.empty()) continue;
    EXPECT_EQ(sessions.calls.size(), 1u);
  }
}

TEST(WebRequestHandlerTest, DownloadAndHandoffAreWaitedForAsLongAsTheirDeadline) {
  struct Case {
    std::string method;
    std::optional<double> timeout;
    std::optional<double> wait;
  };
  const Case cases[] = {
      {"web_download", std::nullopt, 40},
      {"web_handoff", std::nullopt, 130},
      {"web_download", 5, 15},
      {"web_handoff", 300, 310},
      {"web_download", 0, std::nullopt},
      {"web_handoff", -1, std::nullopt},
      {"web_download", std::nan(""), std::nullopt},
      {"web_verify", 5, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(webOperationWaitSeconds(c.method, {.profile = "p", .timeout = c.timeout}), c.wait) << c.method;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::cli
