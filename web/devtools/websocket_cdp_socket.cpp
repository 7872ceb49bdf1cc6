#include "web/devtools/websocket_cdp_socket.hpp"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "web/devtools/web_browser_error.hpp"

namespace quorbelui::web {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// DevTools results (document snapshots, screenshots in Base64) can be large.
constexpr std::size_t kLargestMessage = std::size_t(256) << 20;
// How long the opening handshake may take once connected.
constexpr auto kHandshakeTimeout = std::chrono::seconds(30);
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

// Everything under "I/O thread only" is touched by handlers on the one thread
// that runs the context; callers reach it only by posting work there. The
// results handed back to callers sit under `mutex`.
struct WebSocketCDPSocket::Connection {
  // The result of one sendText or receiveText, filled in on the I/O thread.
  struct Outcome {
    bool ready = false;
    std::string text;
    std::exception_ptr error;
  };
  enum class Phase { connecting, open, failed, closed };

  explicit Connection(WebSocketURL address) : url(std::move(address)) {}

  WebSocketURL url;
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
  tcp::resolver resolver{io};
  websocket::stream<beast::tcp_stream> stream{io};
  asio::steady_timer closeTimer{io};
  std::thread thread;

  // I/O thread only.
  Phase phase = Phase::connecting;
  std::exception_ptr failure;
  beast::flat_buffer buffer;
  std::shared_ptr<Outcome> read;
  bool reading = false;
  std::deque<std::pair<std::string, std::shared_ptr<Outcome>>> writes;
  bool writing = false;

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

  void start() {
    if (url.scheme != "ws")
      return fail(std::make_exception_ptr(
          std::system_error(EPROTONOSUPPORT, std::generic_category(), "only ws:// connections are spoken")));
    std::string port = url.port.empty() ? "80" : url.port;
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

  void connect(std::vector<tcp::endpoint> endpoints) {
    beast::get_lowest_layer(stream).async_connect(endpoints, [this](error_code error, const tcp::endpoint&) {
      if (phase != Phase::connecting) return;
      if (error) return fail(connectionError(error));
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

  void beginClose() {
    if (phase != Phase::open) return endClose();
    phase = Phase::closed;
    closeTimer.expires_after(kCloseWait);
    closeTimer.async_wait([this](error_code error) {
      if (!error) beast::get_lowest_layer(stream).socket().close(error);
    });
    stream.async_close(websocket::close_reason(websocket::close_code::going_away), [this](error_code) { endClose(); });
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

WebSocketCDPSocket::WebSocketCDPSocket(const WebSocketURL& url) : connection_(std::make_unique<Connection>(url)) {
  Connection* connection = connection_.get();
  asio::post(connection->io, [connection] { connection->start(); });
  connection->thread = std::thread([connection] { connection->io.run(); });
}

WebSocketCDPSocket::~WebSocketCDPSocket() {
  close();
  connection_->thread.join();
}

void WebSocketCDPSocket::sendText(const std::string& text) {
  auto outcome = std::make_shared<Connection::Outcome>();
  Connection* connection = connection_.get();
  {
    std::lock_guard lock(connection->mutex);
    if (connection->closeRequested)
      throw std::system_error(ECANCELED, std::generic_category(), "the WebSocket connection was closed");
    asio::post(connection->io, [connection, text, outcome] {
      if (connection->phase == Connection::Phase::closed) return connection->finish(outcome, {}, nullptr);
      connection->writes.emplace_back(text, outcome);
      connection->pumpWrites();
    });
  }
  connection->await(outcome);
}

std::string WebSocketCDPSocket::receiveText() {
  auto outcome = std::make_shared<Connection::Outcome>();
  Connection* connection = connection_.get();
  {
    std::lock_guard lock(connection->mutex);
    if (connection->closeRequested)
      throw std::system_error(ECANCELED, std::generic_category(), "the WebSocket connection was closed");
    asio::post(connection->io, [connection, outcome] {
      if (connection->phase == Connection::Phase::closed) return connection->finish(outcome, {}, nullptr);
      connection->read = outcome;
      connection->startRead();
    });
  }
  connection->await(outcome);
  return std::move(outcome->text);
}

void WebSocketCDPSocket::close() noexcept {
  Connection* connection = connection_.get();
  std::unique_lock lock(connection->mutex);
  if (!connection->closeRequested) {
    connection->closeRequested = true;
    connection->changed.notify_all();
    asio::post(connection->io, [connection] { connection->beginClose(); });
  }
  connection->changed.wait(lock, [&] { return connection->closeFinished; });
}

}  // namespace quorbelui::web
