#include "web/devtools/websocket_cdp_socket.hpp"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "web/devtools/tls_client.hpp"
#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// DevTools results (document snapshots, screenshots in Base64) can be large.
constexpr std::size_t kLargestMessage = std::size_t(256) << 20;
// How long the opening handshake may take once connected.
constexpr auto kHandshakeTimeout = std::chrono::seconds(30);
// What a failed TLS handshake ends the connection with, before its reason.
constexpr std::string_view kTlsHandshakeFailed = "TLS handshake failed: ";
// How long a close waits for the peer's answer before it drops the connection.
constexpr auto kCloseWait = std::chrono::seconds(1);

// Connection errors as errno values: the connection's own errors are POSIX
// errors already; a peer that closed or hung up is "not connected"; anything
// else the WebSocket layer reports is a protocol error.
std::exception_ptr connectionError(const error_code& error) {
  int code = EPROTO;
  if (error.category() == boost::system::system_category() || error.category() == boost::system::generic_category())
    code = error.value();
  else if (error == websocket::error::closed || error == asio::error::eof)
    code = ENOTCONN;
  return std::make_exception_ptr(std::system_error(code, std::generic_category(), error.message()));
}

bool isLoopback(const tcp::endpoint& endpoint) { return endpoint.address().is_loopback(); }

}  // namespace

// What the callers share with the I/O thread: the context it runs, the
// outcomes it hands back under `mutex`, and the entry points that the public
// operations post to it.
class WebSocketConnection {
 public:
  // The result of one sendText or receiveText, filled in on the I/O thread.
  struct Outcome {
    bool ready = false;
    std::string text;
    std::exception_ptr error;
  };

  virtual ~WebSocketConnection() = default;

  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
  std::thread thread;

  std::mutex mutex;
  std::condition_variable changed;
  bool closeRequested = false;
  bool closeFinished = false;

  void finish(const std::shared_ptr<Outcome>& outcome, std::string text, std::exception_ptr error) {
    std::lock_guard lock(mutex);
    outcome->text = std::move(text);
    outcome->error = std::move(error);
    outcome->ready = true;
    changed.notify_all();
  }

  // Waits for the I/O thread to fill in the outcome; a close gives up.
  void await(const std::shared_ptr<Outcome>& outcome) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return outcome->ready || closeRequested; });
    if (!outcome->ready)
      throw std::system_error(ECANCELED, std::generic_category(), "the WebSocket connection was closed");
    if (outcome->error) std::rethrow_exception(outcome->error);
  }

  // --- I/O thread ---
  virtual void start() = 0;
  virtual void queueWrite(std::string text, std::shared_ptr<Outcome> outcome) = 0;
  virtual void queueRead(std::shared_ptr<Outcome> outcome) = 0;
  virtual void beginClose() = 0;
};

namespace {

// One connection over a plain TCP stream or a TLS stream over it. Everything
// but what the base shares is touched only by handlers on the I/O thread.
template <class Layer>
class StreamConnection final : public WebSocketConnection {
 public:
  static constexpr bool kSecure = std::is_same_v<Layer, TlsStream>;
  using Outcome = WebSocketConnection::Outcome;
  enum class Phase { connecting, open, failed, closed };

  explicit StreamConnection(WebSocketURL address)
    requires(!kSecure)
      : url(std::move(address)), stream(io) {}
  explicit StreamConnection(WebSocketURL address)
    requires(kSecure)
      : url(std::move(address)), tls(verifyingTlsContext()), stream(io, *tls) {}

  void start() override {
    if (url.scheme != (kSecure ? "wss" : "ws"))
      return fail(std::make_exception_ptr(
          std::system_error(EPROTONOSUPPORT, std::generic_category(), "only ws:// and wss:// connections are spoken")));
    if constexpr (kSecure)
      if (const error_code refused = expectPeer(stream.next_layer(), url.host)) return fail(tlsFailure(refused));
    std::string port = !url.port.empty() ? url.port : (kSecure ? "443" : "80");
    resolver.async_resolve(url.host, port, [this](error_code error, tcp::resolver::results_type found) {
      if (phase != Phase::connecting) return;
      if (error) return fail(connectionError(error));
      std::vector<tcp::endpoint> loopback;
      for (const auto& entry : found)
        if (isLoopback(entry.endpoint())) loopback.push_back(entry.endpoint());
      if (loopback.empty())
        return fail(std::make_exception_ptr(
            std::system_error(EADDRNOTAVAIL, std::generic_category(), "the host has no loopback address")));
      connect(std::move(loopback));
    });
  }

  void queueWrite(std::string text, std::shared_ptr<Outcome> outcome) override {
    if (phase == Phase::closed) return finish(outcome, {}, nullptr);
    writes.emplace_back(std::move(text), std::move(outcome));
    pumpWrites();
  }

  void queueRead(std::shared_ptr<Outcome> outcome) override {
    if (phase == Phase::closed) return finish(outcome, {}, nullptr);
    read = std::move(outcome);
    startRead();
  }

  void beginClose() override {
    if (phase != Phase::open) return endClose();
    phase = Phase::closed;
    closeTimer.expires_after(kCloseWait);
    closeTimer.async_wait([this](error_code error) {
      if (!error) beast::get_lowest_layer(stream).socket().close(error);
    });
    stream.async_close(websocket::close_reason(websocket::close_code::going_away), [this](error_code) { endClose(); });
  }

 private:
  WebSocketURL url;
  tcp::resolver resolver{io};
  // TLS only; made before the stream that uses it.
  std::optional<ssl::context> tls;
  websocket::stream<Layer> stream;
  asio::steady_timer closeTimer{io};

  Phase phase = Phase::connecting;
  std::exception_ptr failure;
  beast::flat_buffer buffer;
  std::shared_ptr<Outcome> read;
  bool reading = false;
  std::deque<std::pair<std::string, std::shared_ptr<Outcome>>> writes;
  bool writing = false;

  std::exception_ptr tlsFailure(const error_code& error) {
    return std::make_exception_ptr(WebBrowserError::cdpConnectionClosed(
        std::string(kTlsHandshakeFailed) + handshakeFailureReason(error, stream.next_layer())));
  }

  void connect(std::vector<tcp::endpoint> endpoints) {
    beast::get_lowest_layer(stream).async_connect(endpoints, [this](error_code error, const tcp::endpoint&) {
      if (phase != Phase::connecting) return;
      if (error) return fail(connectionError(error));
      if constexpr (kSecure)
        secure();
      else
        upgrade();
    });
  }

  // The TLS handshake, within the handshake's time.
  void secure() {
    beast::get_lowest_layer(stream).expires_after(kHandshakeTimeout);
    stream.next_layer().async_handshake(ssl::stream_base::client, [this](error_code error) {
      if (phase != Phase::connecting) return;
      if (error) return fail(tlsFailure(error));
      upgrade();
    });
  }

  // The WebSocket opening handshake; the WebSocket layer keeps its own time.
  void upgrade() {
    beast::get_lowest_layer(stream).expires_never();
    websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
    timeouts.handshake_timeout = kHandshakeTimeout;
    timeouts.idle_timeout = websocket::stream_base::none();
    timeouts.keep_alive_pings = false;
    stream.set_option(timeouts);
    stream.read_message_max(kLargestMessage);
    stream.async_handshake(url.hostHeader(), url.target, [this](error_code failed) {
      if (phase != Phase::connecting) return;
      if (failed) return fail(connectionError(failed));
      phase = Phase::open;
      stream.text(true);
      startRead();
      pumpWrites();
    });
  }

  // The connection cannot be used (any more): every waiting and later
  // operation fails with this error.
  void fail(std::exception_ptr error) {
    if (phase == Phase::closed) return;
    phase = Phase::failed;
    failure = std::move(error);
    startRead();
    pumpWrites();
  }

  void startRead() {
    if (read == nullptr || reading || phase == Phase::connecting) return;
    if (phase != Phase::open) {
      finish(std::exchange(read, nullptr), {}, failure);
      return;
    }
    reading = true;
    stream.async_read(buffer, [this](error_code error, std::size_t) {
      reading = false;
      if (phase == Phase::closed) return;
      std::shared_ptr<Outcome> outcome = std::exchange(read, nullptr);
      if (error) {
        phase = Phase::failed;
        failure = connectionError(error);
        finish(outcome, {}, failure);
        pumpWrites();
        return;
      }
      std::string text = beast::buffers_to_string(buffer.data());
      buffer.consume(buffer.size());
      if (stream.got_text())
        finish(outcome, std::move(text), nullptr);
      else
        finish(outcome, {}, std::make_exception_ptr(WebBrowserError::invalidCDPResponse("expected a text frame")));
    });
  }

  void pumpWrites() {
    if (phase == Phase::connecting || writing || writes.empty()) return;
    if (phase != Phase::open) {
      std::exception_ptr error = failure != nullptr ? failure : connectionError(asio::error::operation_aborted);
      while (!writes.empty()) {
        finish(writes.front().second, {}, error);
        writes.pop_front();
      }
      return;
    }
    writing = true;
    stream.async_write(asio::buffer(writes.front().first), [this](error_code error, std::size_t) {
      writing = false;
      if (phase == Phase::closed) return;
      finish(writes.front().second, {}, error ? connectionError(error) : nullptr);
      writes.pop_front();
      pumpWrites();
    });
  }

  void endClose() {
    phase = Phase::closed;
    error_code ignored;
    closeTimer.cancel();
    resolver.cancel();
    beast::get_lowest_layer(stream).socket().close(ignored);
    std::exception_ptr aborted = connectionError(asio::error::operation_aborted);
    if (read != nullptr) finish(std::exchange(read, nullptr), {}, aborted);
    // The entries stay: a write under way may still point into its text.
    for (auto& [text, outcome] : writes)
      if (!outcome->ready) finish(outcome, {}, aborted);
    // Timers of the WebSocket layer may still be armed; nothing runs on the
    // context after this.
    io.stop();
    std::lock_guard lock(mutex);
    closeFinished = true;
    changed.notify_all();
  }
};

std::unique_ptr<WebSocketConnection> makeConnection(const WebSocketURL& url) {
  if (url.scheme == "wss") return std::make_unique<StreamConnection<TlsStream>>(url);
  return std::make_unique<StreamConnection<beast::tcp_stream>>(url);
}

}  // namespace

WebSocketCDPSocket::WebSocketCDPSocket(const WebSocketURL& url) : connection_(makeConnection(url)) {
  WebSocketConnection* connection = connection_.get();
  asio::post(connection->io, [connection] { connection->start(); });
  connection->thread = std::thread([connection] { connection->io.run(); });
}

WebSocketCDPSocket::~WebSocketCDPSocket() {
  close();
  connection_->thread.join();
}

void WebSocketCDPSocket::sendText(const std::string& text) {
  auto outcome = std::make_shared<WebSocketConnection::Outcome>();
  WebSocketConnection* connection = connection_.get();
  {
    std::lock_guard lock(connection->mutex);
    if (connection->closeRequested)
      throw std::system_error(ECANCELED, std::generic_category(), "the WebSocket connection was closed");
    asio::post(connection->io, [connection, text, outcome] { connection->queueWrite(text, outcome); });
  }
  connection->await(outcome);
}

std::string WebSocketCDPSocket::receiveText() {
  auto outcome = std::make_shared<WebSocketConnection::Outcome>();
  WebSocketConnection* connection = connection_.get();
  {
    std::lock_guard lock(connection->mutex);
    if (connection->closeRequested)
      throw std::system_error(ECANCELED, std::generic_category(), "the WebSocket connection was closed");
    asio::post(connection->io, [connection, outcome] { connection->queueRead(outcome); });
  }
  connection->await(outcome);
  return std::move(outcome->text);
}

void WebSocketCDPSocket::close() noexcept {
  WebSocketConnection* connection = connection_.get();
  std::unique_lock lock(connection->mutex);
  if (!connection->closeRequested) {
    connection->closeRequested = true;
    connection->changed.notify_all();
    asio::post(connection->io, [connection] { connection->beginClose(); });
  }
  connection->changed.wait(lock, [&] { return connection->closeFinished; });
}

}  // namespace quorbelui::web
