#pragma once
// One WebSocket connection as the DevTools transport sees it: text frames
// out, text frames in, and a close.

#include <string>

namespace quorbelui::web {

class CDPSocket {
 public:
  virtual ~CDPSocket() = default;

  // Sends the whole text as one text frame; returns once the frame has been
  // handed to the connection. Throws the connection's error: a
  // std::system_error for a failed connection.
  virtual void sendText(const std::string& text) = 0;
  // The text of the next frame; waits until one arrives. Throws the
  // connection's error, or a WebBrowserError (invalidCDPResponse) for a
  // frame that is not text.
  virtual std::string receiveText() = 0;
  // Closes the connection with code 1001 and no reason, and wakes a waiting
  // receiveText. Never fails; harmless to repeat.
  virtual void close() noexcept = 0;
};

}  // namespace quorbelui::web
