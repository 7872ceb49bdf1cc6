#include "web/devtools/websocket_cdp_socket.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <system_error>
#include <thread>

#include "testing/temporary_folder.hpp"
#include "testing/test_certificate_authority.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/tests/devtools/scripted_websocket_server.hpp"
#include "web/tests/session/fake_session.hpp"

namespace quorbelui::web {
namespace {
namespace QUORBELUI_TEST_UNIT {

using namespace std::chrono_literals;
using testing::failureText;
using testing::ScriptedPeer;
using testing::ScriptedWebSocketServer;
using quorbelui::testing::ServerIdentity;
using quorbelui::testing::TestCertificateAuthority;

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

// A test authority that the process trusts for the test's length: a client
// context loads SSL_CERT_FILE whenever it is made.
struct TrustedAuthority {
  quorbelui::testing::TemporaryFolder folder{"quorbelui-tls"};
  TestCertificateAuthority authority{folder.path(), "trusted"};
  TrustedAuthority() { ::setenv("SSL_CERT_FILE", authority.certificate().c_str(), 1); }
};

TEST(WebSocketCDPSocket, SpeaksTlsToAPeerWhoseCertificateNamesTheHost) {
  TrustedAuthority trusted;
  const ServerIdentity loopback = trusted.authority.issue("IP:127.0.0.1,IP:::1,DNS:localhost", "loopback");
  for (const std::string host : {"127.0.0.1", "localhost"}) {
    std::optional<ScriptedPeer::CloseFrame> closing;
    ScriptedWebSocketServer server(
        [&](ScriptedPeer& peer) {
          peer.sendText(peer.receiveText() + " back");
          closing = peer.awaitClose();
        },
        loopback);
    const std::string authority = host + ":" + std::to_string(server.port());
    WebSocketCDPSocket socket(*WebSocketURL::parse("wss://" + authority + "/devtools/browser/x"));
    socket.sendText("there");
    EXPECT_EQ(socket.receiveText(), "there back") << host;
    socket.close();
    EXPECT_EQ(server.scriptFailure(), "") << host;
    EXPECT_EQ(server.handshakeFields().at("host"), authority);
    ASSERT_TRUE(closing.has_value()) << host;
    EXPECT_EQ(closing->code, 1001) << host;
  }
}

TEST(WebSocketCDPSocket, RefusesABadCertificateWithTheHandshakesReason) {
  TrustedAuthority trusted;
  TestCertificateAuthority stranger(trusted.folder.path(), "stranger");
  struct Case {
    const char* name;
    ServerIdentity identity;
    std::string reason;
  };
  const std::vector<Case> cases{
      {"an authority the client does not trust", stranger.issue("IP:127.0.0.1", "stranger-loopback"),
       "certificate verify failed (unable to get local issuer certificate)"},
      {"a certificate for other hosts", trusted.authority.issue("DNS:example.test,IP:127.0.0.2", "elsewhere"),
       "certificate verify failed (IP address mismatch)"},
  };
  for (const Case& c : cases) {
    ScriptedWebSocketServer server([](ScriptedPeer&) {}, c.identity);
    WebSocketCDPSocket socket(*WebSocketURL::parse(server.url()));
    const std::string expected = "CDP connection closed: TLS handshake failed: " + c.reason;
    EXPECT_EQ(failureText([&] { socket.receiveText(); }), expected) << c.name;
    EXPECT_EQ(failureText([&] { socket.sendText("{}"); }), expected) << c.name;
  }
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::web
