// Resolving the endpoint of an external browser: loopback hosts only, ws and
// wss as written, http through a loopback server's "/json/version".

#include <gtest/gtest.h>

#include "testing/loopback_http_server.hpp"
#include "web/devtools/devtools_endpoint.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

constexpr const char* kNotLoopback =
    "web operation unavailable: external CDP endpoint must be a loopback ws:// or http:// URL";
constexpr const char* kBadScheme =
    "web operation unavailable: external CDP endpoint scheme must be ws, wss, http, or https";
constexpr const char* kNoDebuggerURL = "invalid CDP response: /json/version did not expose webSocketDebuggerUrl";

std::string outcome(const std::string& endpoint) {
  try {
    return DevtoolsEndpoint::resolveExternal(endpoint);
  } catch (const WebBrowserError& error) {
    return error.what();
  } catch (const std::system_error&) {
    return "transfer failed";
  }
}

TEST(DevtoolsExternalEndpoint, AcceptsOnlyLoopbackHostsAndKnownSchemes) {
  struct Case {
    std::string endpoint;
    std::string result;
  };
  const std::vector<Case> cases = {
      {"  ws://127.0.0.1:9222/devtools/browser/x \n", "ws://127.0.0.1:9222/devtools/browser/x"},
      {"wss://localhost", "wss://localhost"},
      {"WS://LocalHost:1/Path", "WS://LocalHost:1/Path"},
      {"ws://[::1]:9/p", "ws://[::1]:9/p"},
      {"ws://192.168.1.5:9222/p", kNotLoopback},
      {"http://127.0.0.2:9222", kNotLoopback},
      {"ws://example.com/p", kNotLoopback},
      {"ftp://127.0.0.1/x", kBadScheme},
      {"ftp://example.com/x", kNotLoopback},
      {"", kNotLoopback},
      {" \t\n", kNotLoopback},
      {"127.0.0.1:9222", kNotLoopback},
      {"not a url", kNotLoopback},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(c.endpoint), c.result) << c.endpoint;
}

TEST(DevtoolsExternalEndpoint, ReadsTheDebuggerURLFromTheVersionReply) {
  quorbelui::testing::LoopbackHttpServer server;
  const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
  const std::string upper = "HTTP://LOCALHOST:" + std::to_string(server.port());
  server.setPage("/json/version", R"({"Browser":"x","webSocketDebuggerUrl":"ws://10.0.0.1:1/devtools/browser/a"})",
                 "application/json");
  server.setPage("/array/json/version", "[]", "application/json");
  server.setPage("/missing/json/version", R"({"Browser":"x"})", "application/json");
  server.setPage("/number/json/version", R"({"webSocketDebuggerUrl":7})", "application/json");
  server.setPage("/text/json/version", "webSocketDebuggerUrl", "text/plain");
  server.setPage("/unparsable/json/version", R"({"webSocketDebuggerUrl":"ws://a b"})", "application/json");

  struct Case {
    std::string endpoint;
    std::string result;
  };
  const std::vector<Case> cases = {
      // The reply's URL is returned whatever its host: the transport refuses it later.
      {origin, "ws://10.0.0.1:1/devtools/browser/a"},
      {origin + "/", "ws://10.0.0.1:1/devtools/browser/a"},
      {origin + "/json/version", "ws://10.0.0.1:1/devtools/browser/a"},
      {origin + "/?x=1", "ws://10.0.0.1:1/devtools/browser/a"},
      {upper, "ws://10.0.0.1:1/devtools/browser/a"},
      {origin + "/array", kNoDebuggerURL},
      {origin + "/missing/", kNoDebuggerURL},
      {origin + "/number", kNoDebuggerURL},
      {origin + "/text", kNoDebuggerURL},
      {origin + "/unparsable", kNoDebuggerURL},
      {origin + "/absent", kNoDebuggerURL},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(c.endpoint), c.result) << c.endpoint;
}

TEST(DevtoolsExternalEndpoint, ARefusedConnectionOrAFailedHandshakeIsATransferFailure) {
  int port = 0;
  {
    quorbelui::testing::LoopbackHttpServer server;
    server.setPage("/json/version", R"({"webSocketDebuggerUrl":"ws://127.0.0.1:1/x"})", "application/json");
    port = server.port();
    EXPECT_EQ(outcome("https://127.0.0.1:" + std::to_string(port)), "transfer failed") << "a server without TLS";
  }
  EXPECT_EQ(outcome("http://127.0.0.1:" + std::to_string(port)), "transfer failed");
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
