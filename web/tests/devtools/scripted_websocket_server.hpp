#pragma once
// A WebSocket server for tests: it listens on 127.0.0.1, takes one
// connection and plays a script against it on a thread of its own; with a
// server identity it speaks TLS ("wss").

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "web/devtools/cdp_value.hpp"
#include "testing/test_certificate_authority.hpp"

namespace quorbelui::web::testing {

// The server's end of the connection, handed to the script.
class ScriptedPeer {
 public:
  virtual ~ScriptedPeer() = default;
  // The next text frame; throws when the client closed or hung up.
  virtual std::string receiveText() = 0;
  // The next frame read as a command.
  CDPValue::Object receiveCommand();
  virtual void sendText(const std::string& text) = 0;
  virtual void sendBinary(const std::string& bytes) = 0;
  // Closes from the server's side with a normal close.
  virtual void close() = 0;
  struct CloseFrame {
    int code = 0;
    std::string reason;
  };
  // Reads until the client's close frame arrives; none when the connection
  // ended without one.
  virtual std::optional<CloseFrame> awaitClose() = 0;
};

class ScriptedWebSocketServer {
 public:
  using Script = std::function<void(ScriptedPeer&)>;

  explicit ScriptedWebSocketServer(Script script, std::optional<quorbelui::testing::ServerIdentity> tls = std::nullopt);
  // Waits for the script to end.
  ~ScriptedWebSocketServer();

  int port() const { return port_; }
  std::string url(const std::string& path = "/devtools/browser/scripted") const;
  // Waits for the script to end, then gives the header fields of the
  // client's opening request (lower-cased names) and what the script threw.
  const std::map<std::string, std::string>& handshakeFields();
  const std::string& scriptFailure();

 private:
  void run(Script script, int listener);
  void join();

  std::optional<quorbelui::testing::ServerIdentity> tls_;
  int port_ = 0;
  int listener_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  bool stopping_ = false;
  std::map<std::string, std::string> fields_;
  std::string failure_;
};

}  // namespace quorbelui::web::testing
