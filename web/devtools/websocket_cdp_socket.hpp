#pragma once
// The production CDPSocket: a WebSocket client over a loopback TCP
// connection, plain ("ws") or TLS ("wss"). One I/O thread owns the stream,
// with at most one read and a queue of writes; the blocking operations hand
// their work to it and wait.

#include <memory>

#include "web/devtools/cdp_socket.hpp"
#include "web/devtools/websocket_url.hpp"

namespace quorbelui::web {

class WebSocketConnection;

class WebSocketCDPSocket final : public CDPSocket {
 public:
  // Starts connecting at once and returns without waiting; a connection that
  // cannot be opened fails the first sendText or receiveText. Connects only
  // to loopback addresses: a name such as "localhost" is resolved and its
  // other addresses are passed over. The handshake sends no Origin,
  // subprotocol or compression offer. A "wss" connection verifies the peer as
  // the https version fetch does; a failed TLS handshake fails the operations
  // with cdpConnectionClosed "TLS handshake failed: " and its reason. Any
  // scheme but "ws" and "wss" fails like a connection that cannot be opened.
  explicit WebSocketCDPSocket(const WebSocketURL& url);
  ~WebSocketCDPSocket() override;
  WebSocketCDPSocket(const WebSocketCDPSocket&) = delete;
  WebSocketCDPSocket& operator=(const WebSocketCDPSocket&) = delete;

  void sendText(const std::string& text) override;
  std::string receiveText() override;
  void close() noexcept override;

 private:
  std::unique_ptr<WebSocketConnection> connection_;
};

}  // namespace quorbelui::web
