#include "web/devtools/web_browser_error.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using Case = WebBrowserError::Case;

std::string repeated(const std::string& unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

struct Message {
  WebBrowserError error;
  Case errorCase;
  std::string text;
};

TEST(WebBrowserError, EveryCaseWritesItsMessage) {
  const std::string longRaw(200, 'x');
  const Message table[] = {
      {WebBrowserError::browserNotFound({"/a", "/b"}), Case::browserNotFound,
       "no Chromium-channel browser found; searched: /a, /b. Set QUORBELUI_WEB_BROWSER to an explicit path to "
       "override."},
      {WebBrowserError::browserNotFound({}), Case::browserNotFound,
       "no Chromium-channel browser found; searched: . Set QUORBELUI_WEB_BROWSER to an explicit path to override."},
      {WebBrowserError::overrideNotExecutable("/opt/x"), Case::overrideNotExecutable,
       "QUORBELUI_WEB_BROWSER override '/opt/x' is not an executable file; refusing to fall back to the search "
       "table."},
      {WebBrowserError::profileInUse("default", 4242), Case::profileInUse,
       "profile 'default' is held by live pid 4242; a second session cannot share one browser."},
      {WebBrowserError::launchFailed("browser died before publishing its endpoint"), Case::launchFailed,
       "browser exited during launch: browser died before publishing its endpoint"},
      {WebBrowserError::devtoolsNotDiscovered("/p/x", 29.9), Case::devtoolsNotDiscovered,
       "DevToolsActivePort never appeared in /p/x within 29s."},
      {WebBrowserError::devtoolsNotDiscovered("/p/x", 1), Case::devtoolsNotDiscovered,
       "DevToolsActivePort never appeared in /p/x within 1s."},
      {WebBrowserError::invalidDevtoolsPort("abc\n"), Case::invalidDevtoolsPort,
       "DevToolsActivePort does not name a usable port: abc\n"},
      {WebBrowserError::invalidDevtoolsPort(longRaw), Case::invalidDevtoolsPort,
       "DevToolsActivePort does not name a usable port: " + repeated("x", 80)},
      // Characters, not bytes: each "e" with a combining accent counts once.
      {WebBrowserError::invalidDevtoolsPort(repeated("e\xCC\x81", 85)), Case::invalidDevtoolsPort,
       "DevToolsActivePort does not name a usable port: " + repeated("e\xCC\x81", 80)},
      {WebBrowserError::processRefusedToDie(-7), Case::processRefusedToDie,
       "browser pid -7 survived SIGTERM and SIGKILL; refusing to report it terminated."},
      {WebBrowserError::invalidProfileName("../x"), Case::invalidProfileName,
       "profile name '../x' is not a single safe directory component."},
      {WebBrowserError::lockIOFailure("/l/guard", "Permission denied"), Case::lockIOFailure,
       "lock file operation on '/l/guard' failed: Permission denied"},
      {WebBrowserError::cdpConnectionClosed("POSIX (111)"), Case::cdpConnectionClosed,
       "CDP connection closed: POSIX (111)"},
      {WebBrowserError::cdpRequestTimedOut("Page.navigate"), Case::cdpRequestTimedOut,
       "CDP request 'Page.navigate' exceeded its deadline."},
      {WebBrowserError::cdpRequestCancelled("Page.navigate"), Case::cdpRequestCancelled,
       "CDP request 'Page.navigate' was cancelled."},
      {WebBrowserError::cdpError(-32000, "No node"), Case::cdpError, "CDP error -32000: No node"},
      {WebBrowserError::invalidCDPResponse("malformed CDP envelope"), Case::invalidCDPResponse,
       "invalid CDP response: malformed CDP envelope"},
      {WebBrowserError::invalidCDPRequest("invalid browser WebSocket endpoint"), Case::invalidCDPRequest,
       "invalid CDP request: invalid browser WebSocket endpoint"},
      {WebBrowserError::invalidWebOperation("no page"), Case::invalidWebOperation,
       "web operation unavailable: no page"},
      {WebBrowserError::unknownSession("default"), Case::unknownSession, "no open web session for profile default"},
      {WebBrowserError::windowAuditUnsupportedPlatform(), Case::windowAuditUnsupportedPlatform,
       "the CGWindowList window audit does not exist on this platform."},
      {WebBrowserError::credentialUnavailable(), Case::credentialUnavailable,
       "credential reference could not be resolved"},
  };
  for (const Message& row : table) {
    EXPECT_EQ(row.error.what(), row.text);
    EXPECT_EQ(row.error.errorCase(), row.errorCase) << row.text;
  }
}

TEST(WebBrowserError, EqualityComparesCaseAndEveryPayload) {
  EXPECT_EQ(WebBrowserError::credentialUnavailable(), WebBrowserError::credentialUnavailable());
  EXPECT_EQ(WebBrowserError::lockIOFailure("/a", "x"), WebBrowserError::lockIOFailure("/a", "x"));
  EXPECT_FALSE(WebBrowserError::lockIOFailure("/a", "x") == WebBrowserError::lockIOFailure("/a", "y"));
  EXPECT_FALSE(WebBrowserError::browserNotFound({"/a", "/b"}) == WebBrowserError::browserNotFound({"/b", "/a"}));
  EXPECT_FALSE(WebBrowserError::cdpError(1, "m") == WebBrowserError::cdpError(2, "m"));
  // The same text under two cases is two errors.
  EXPECT_FALSE(WebBrowserError::cdpRequestTimedOut("m") == WebBrowserError::cdpRequestCancelled("m"));
  EXPECT_FALSE(WebBrowserError::invalidCDPRequest("r") == WebBrowserError::invalidCDPResponse("r"));
}

TEST(WebBrowserError, PayloadReadsBackUnderItsLabels) {
  WebBrowserError lock = WebBrowserError::lockIOFailure("/l", "gone");
  EXPECT_EQ(lock.path(), "/l");
  EXPECT_EQ(lock.reason(), "gone");
  WebBrowserError raw = WebBrowserError::invalidDevtoolsPort(std::string(200, '9'));
  EXPECT_EQ(raw.raw().size(), 200u);
  EXPECT_EQ(WebBrowserError::profileInUse("p", 12).pid(), 12);
  EXPECT_EQ(WebBrowserError::cdpError(-32000, "No node").code(), -32000);
  EXPECT_DOUBLE_EQ(WebBrowserError::devtoolsNotDiscovered("/d", 29.9).within(), 29.9);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
