#include "web/tests/devtools/scripted_websocket_server.hpp"

#include <poll.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "platform/foundation/json.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::web::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class BeastPeer final : public ScriptedPeer {
 public:
  explicit BeastPeer(tcp::socket socket) : stream_(std::move(socket)) {}

  // Accepts the upgrade and keeps the fields of the request.
  std::map<std::string, std::string> accept() {
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::read(stream_.next_layer(), buffer, request);
    std::map<std::string, std::string> fields;
    for (const auto& field : request)
      fields[foundation::toLowerCase(std::string(field.name_string()))] = std::string(field.value());
    stream_.accept(request);
    return fields;
  }

  std::string receiveText() override {
    beast::flat_buffer buffer;
    stream_.read(buffer);
    return beast::buffers_to_string(buffer.data());
  }
  void sendText(const std::string& text) override {
    stream_.text(true);
    stream_.write(asio::buffer(text));
  }
  void sendBinary(const std::string& bytes) override {
    stream_.binary(true);
    stream_.write(asio::buffer(bytes));
  }
  void close() override { stream_.close(websocket::close_code::normal); }
  std::optional<CloseFrame> awaitClose() override {
    beast::flat_buffer buffer;
    for (;;) {
      beast::error_code error;
      stream_.read(buffer, error);
      if (error == websocket::error::closed) {
        websocket::close_reason reason = stream_.reason();
        return CloseFrame{static_cast<int>(reason.code), std::string(reason.reason.data(), reason.reason.size())};
      }
      if (error) return std::nullopt;
      buffer.consume(buffer.size());
    }
  }

 private:
  websocket::stream<tcp::socket> stream_;
};

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
using namespace QUORBELUI_TEST_UNIT;

CDPValue::Object ScriptedPeer::receiveCommand() {
  foundation::JsonDocument document = foundation::parseJson(receiveText());
  return readCDPObject(document.root(), {});
}

ScriptedWebSocketServer::ScriptedWebSocketServer(Script script) {
  asio::io_context io;
  tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
  port_ = acceptor.local_endpoint().port();
  int listener = acceptor.release();
  thread_ = std::thread([this, script = std::move(script), listener] { run(script, listener); });
}

ScriptedWebSocketServer::~ScriptedWebSocketServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  join();
}

std::string ScriptedWebSocketServer::url(const std::string& path) const {
  return "ws://127.0.0.1:" + std::to_string(port_) + path;
}

const std::map<std::string, std::string>& ScriptedWebSocketServer::handshakeFields() {
  join();
  return fields_;
}

const std::string& ScriptedWebSocketServer::scriptFailure() {
  join();
  return failure_;
}

void ScriptedWebSocketServer::join() {
  if (thread_.joinable()) thread_.join();
}

void ScriptedWebSocketServer::run(Script script, int listener) {
  asio::io_context io;
  tcp::acceptor acceptor(io, tcp::v4(), listener);
  // Waits for the client in short steps, so that a test whose client never
  // came still ends.
  for (;;) {
    pollfd ready{listener, POLLIN, 0};
    if (::poll(&ready, 1, 50) > 0) break;
    std::lock_guard lock(mutex_);
    if (stopping_) return;
  }
  try {
    BeastPeer peer(acceptor.accept());
    fields_ = peer.accept();
    script(peer);
  } catch (const std::exception& error) {
    failure_ = error.what();
  }
}

}  // namespace quorbelui::web::testing
