#include "web/devtools/websocket_cdp_socket.hpp"

#include <gtest/gtest.h>

#include <system_error>
#include <thread>

#include "web/devtools/web_browser_error.hpp"
#include "web/tests/devtools/scripted_websocket_server.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace std::chrono_literals;
using testing::ScriptedPeer;
using testing::ScriptedWebSocketServer;

TEST(WebSocketCDPSocket, CarriesTextFramesAndRefusesBinaryOnes) {
  ScriptedWebSocketServer server([](ScriptedPeer& peer) {
    peer.sendText(peer.receiveText() + " back");
    peer.sendBinary("bytes");
    peer.sendText("after");
    peer.awaitClose();
  });
  WebSocketCDPSocket socket(*WebSocketURL::parse(server.url()));
  socket.sendText("there");
  EXPECT_EQ(socket.receiveText(), "there back");
  try {
    socket.receiveText();
    ADD_FAILURE() << "a binary frame was read as text";
  } catch (const WebBrowserError& error) {
    EXPECT_EQ(error, WebBrowserError::invalidCDPResponse("expected a text frame"));
  }
  // The connection stays usable: the socket leaves ending it to its user.
  EXPECT_EQ(socket.receiveText(), "after");
}

TEST(WebSocketCDPSocket, CloseWakesAWaitingReaderAndCanRepeat) {
  std::optional<ScriptedPeer::CloseFrame> closing;
  ScriptedWebSocketServer server([&](ScriptedPeer& peer) { closing = peer.awaitClose(); });
  WebSocketCDPSocket socket(*WebSocketURL::parse(server.url()));
  std::jthread closer([&] {
    std::this_thread::sleep_for(100ms);
    socket.close();
  });
  EXPECT_THROW(socket.receiveText(), std::system_error);
  closer.join();
  socket.close();
  EXPECT_THROW(socket.sendText("late"), std::system_error);
  EXPECT_EQ(server.scriptFailure(), "");
  ASSERT_TRUE(closing.has_value());
  EXPECT_EQ(closing->code, 1001);
}

TEST(WebSocketCDPSocket, SpeaksOnlyPlainWebSockets) {
  WebSocketCDPSocket socket(*WebSocketURL::parse("wss://127.0.0.1:9/devtools/browser/x"));
  try {
    socket.receiveText();
    ADD_FAILURE() << "a wss connection opened";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), EPROTONOSUPPORT);
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
