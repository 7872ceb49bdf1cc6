#pragma once
// The production CDPSocket: a WebSocket client over a loopback TCP
// connection. One I/O thread owns the stream, with at most one read and a
// queue of writes; the blocking operations hand their work to it and wait.

#include <memory>

#include "web/devtools/cdp_socket.hpp"
#include "web/devtools/websocket_url.hpp"

namespace quorbelui::web {

class WebSocketCDPSocket final : public CDPSocket {
 public:
  // Starts connecting at once and returns without waiting; a connection that
  // cannot be opened fails the first sendText or receiveText. Connects only
  // to loopback addresses: a name such as "localhost" is resolved and its
  // other addresses are passed over. The handshake sends no Origin,
  // subprotocol or compression offer. Only "ws" is spoken: a "wss" address
  // fails like a connection that cannot be opened.
  explicit WebSocketCDPSocket(const WebSocketURL& url);
  ~WebSocketCDPSocket() override;
  WebSocketCDPSocket(const WebSocketCDPSocket&) = delete;
  WebSocketCDPSocket& operator=(const WebSocketCDPSocket&) = delete;

  void sendText(const std::string& text) override;
  std::string receiveText() override;
  void close() noexcept override;

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace quorbelui::web
