#pragma once
// One client's connection to an application's socket. The server's thread
// reads it; replies and pushed events are written from the application's
// loop. Once closed, writes are dropped.

#include <mutex>
#include <string_view>

#include "platform/accessibility/protocol/unix_socket.hpp"

namespace quorbelui::platform::accessibility {

class ServedConnection {
 public:
  explicit ServedConnection(SocketHandle socket) : socket_(std::move(socket)) {}

  int fd() const { return socket_.fd(); }
  // Writes whole lines (and pixel bytes); false once closed or when the peer stalls.
  bool send(std::string_view bytes);
  // A reply line and the bytes after it, with no pushed event between them.
  bool send(std::string_view line, std::string_view after);
  // Ends both directions; the descriptor goes with the last holder.
  void close();
  bool closed() const;

 private:
  SocketHandle socket_;
  mutable std::mutex mutex_;
  bool closed_ = false;
};

}  // namespace quorbelui::platform::accessibility
