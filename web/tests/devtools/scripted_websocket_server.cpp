#include "web/tests/devtools/scripted_websocket_server.hpp"

#include <poll.h>

#include <type_traits>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/foundation/json.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::web::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// Over a TCP socket, or a TLS stream over one.
template <class Layer>
class BeastPeer final : public ScriptedPeer {
 public:
  template <class... Arguments>
  explicit BeastPeer(Arguments&&... arguments) : stream_(std::forward<Arguments>(arguments)...) {}

  // Accepts the upgrade, after the TLS handshake when there is one, and
  // keeps the fields of the request.
  std::map<std::string, std::string> accept() {
    if constexpr (!std::is_same_v<Layer, tcp::socket>) stream_.next_layer().handshake(ssl::stream_base::server);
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
  websocket::stream<Layer> stream_;
};

template <class Layer>
void play(BeastPeer<Layer>& peer, const ScriptedWebSocketServer::Script& script,
          std::map<std::string, std::string>& fields) {
  fields = peer.accept();
  script(peer);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
using namespace QUORBELUI_TEST_UNIT;

CDPValue::Object ScriptedPeer::receiveCommand() {
  foundation::JsonDocument document = foundation::parseJson(receiveText());
  return readCDPObject(document.root(), {});
}

ScriptedWebSocketServer::ScriptedWebSocketServer(Script script, std::optional<quorbelui::testing::ServerIdentity> tls)
    : tls_(std::move(tls)) {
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
  return (tls_ ? "wss://127.0.0.1:" : "ws://127.0.0.1:") + std::to_string(port_) + path;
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
    if (!tls_) {
      BeastPeer<tcp::socket> peer(acceptor.accept());
      play(peer, script, fields_);
      return;
    }
    ssl::context context(ssl::context::tls_server);
    context.use_certificate_chain_file(tls_->certificate.string());
    context.use_private_key_file(tls_->privateKey.string(), ssl::context::pem);
    BeastPeer<ssl::stream<tcp::socket>> peer(acceptor.accept(), context);
    play(peer, script, fields_);
  } catch (const std::exception& error) {
    failure_ = error.what();
  }
}

}  // namespace quorbelui::web::testing
