#include "web/devtools/devtools_endpoint.hpp"

#include <gtest/gtest.h>

#include "platform/foundation/file_io.hpp"
#include "testing/temporary_folder.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(DevtoolsEndpoint, ParsesPortAndPath) {
  struct Row {
    std::string text;
    int port;
    std::string path;
  };
  const Row table[] = {
      {"9222\n/devtools/browser/abc", 9222, "/devtools/browser/abc"},
      {"9222\n/devtools/browser/abc\n", 9222, "/devtools/browser/abc"},
      {" 9222\t\n/p", 9222, "/p"},
      // A no-break space and an ideographic space are blanks too.
      {"\xC2\xA0"
       "9222\xE3\x80\x80\n\t/p \n",
       9222, "/p"},
      {"+80\n/p\nignored\nlines", 80, "/p"},
      {"9222", 9222, ""},
      {"1\n", 1, ""},
      {"65535\n\n/p", 65535, ""},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.text);
    DevtoolsEndpoint endpoint = DevtoolsEndpoint::parse(row.text);
    EXPECT_EQ(endpoint, (DevtoolsEndpoint{row.port, row.path}));
  }
}

TEST(DevtoolsEndpoint, RefusesUnusablePortsWithTheWholeText) {
  const std::string texts[] = {
      "0\n/p",
      "65536\n/p",
      "-1\n/p",
      "",
      "\n/p",
      "92a2\n/p",
      "+-80",
      "++80",
      "9222 1",
      "99999999999999999999999",
      // A carriage return before the line feed does not end the line.
      "9222\r\n/devtools/browser/abc\r\n",
      // Only ASCII digits: an Arabic-Indic three is no digit here.
      "\xD9\xA3",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    try {
      DevtoolsEndpoint::parse(text);
      ADD_FAILURE() << "parsed";
    } catch (const WebBrowserError& error) {
      EXPECT_EQ(error.errorCase(), WebBrowserError::Case::invalidDevtoolsPort);
      EXPECT_EQ(error.raw(), text);
    }
  }
}

TEST(DevtoolsEndpoint, WritesLoopbackAddresses) {
  DevtoolsEndpoint endpoint{9222, "/devtools/browser/abc"};
  EXPECT_EQ(endpoint.websocketURL(), "ws://127.0.0.1:9222/devtools/browser/abc");
  EXPECT_EQ(endpoint.httpOrigin(), "http://127.0.0.1:9222");
  EXPECT_EQ((DevtoolsEndpoint{9222, ""}).websocketURL(), "ws://127.0.0.1:9222");
}

TEST(DevtoolsEndpoint, ReadsThePortFileOfAProfileOrNothing) {
  quorbelui::testing::TemporaryFolder folder;
  EXPECT_EQ(DevtoolsEndpoint::read(folder.path()), std::nullopt);
  const auto file = folder.path() / "DevToolsActivePort";
  foundation::writeFileAtomically(file, "41234\n/devtools/browser/x\n");
  EXPECT_EQ(DevtoolsEndpoint::read(folder.path()), (DevtoolsEndpoint{41234, "/devtools/browser/x"}));
  foundation::writeFileAtomically(file, "41234\r\n/devtools/browser/x\r\n");
  EXPECT_EQ(DevtoolsEndpoint::read(folder.path()), std::nullopt);
  foundation::writeFileAtomically(file, "41234\n\xFF\n");
  EXPECT_EQ(DevtoolsEndpoint::read(folder.path()), std::nullopt);
  EXPECT_EQ(DevtoolsEndpoint::read(folder.path() / "missing"), std::nullopt);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
