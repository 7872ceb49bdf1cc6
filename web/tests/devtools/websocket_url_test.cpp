#include "web/devtools/websocket_url.hpp"

#include <gtest/gtest.h>

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

TEST(WebSocketURL, SplitsAnAddressForTheHandshake) {
  struct Row {
    std::string text;
    std::string scheme, host, port, target, hostHeader;
  };
  const Row table[] = {
      {"ws://127.0.0.1:9222/devtools/browser/abc", "ws", "127.0.0.1", "9222", "/devtools/browser/abc",
       "127.0.0.1:9222"},
      {"WS://LocalHost:1/A?b=C#frag", "ws", "localhost", "1", "/A?b=C", "localhost:1"},
      {"wss://[::1]:9/x", "wss", "::1", "9", "/x", "[::1]:9"},
      {"ws://[::1]", "ws", "::1", "", "/", "[::1]"},
      {"ws://localhost?q", "ws", "localhost", "", "/?q", "localhost"},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.text);
    std::optional<WebSocketURL> url = WebSocketURL::parse(row.text);
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->scheme, row.scheme);
    EXPECT_EQ(url->host, row.host);
    EXPECT_EQ(url->port, row.port);
    EXPECT_EQ(url->target, row.target);
    EXPECT_EQ(url->hostHeader(), row.hostHeader);
  }
  for (const std::string text : {"", "not a url", "/devtools/browser/x", "ws:///x", "ws://[::1/x"})
    EXPECT_EQ(WebSocketURL::parse(text), std::nullopt) << text;
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
