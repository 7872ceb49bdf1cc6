#include "testing/loopback_http_server.hpp"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace quorbelui::testing {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

struct Page {
  std::string body;
  std::string contentType;
};

}  // namespace

struct LoopbackHttpServer::Server {
  asio::io_context io;
  tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
  const int port = acceptor.local_endpoint().port();
  std::thread thread;
  std::mutex mutex;
  std::map<std::string, Page> pages;
  std::string cacheControl = "no-store";
  std::set<std::string> heldPaths;
  std::function<void(const std::string&)> heldHandler;
  std::atomic<bool> serial{false};
  std::atomic<bool> stopping{false};

  // One connection: requests answered in turn until the client closes.
  struct Session : std::enable_shared_from_this<Session> {
    Session(Server& owner, tcp::socket socket) : server(owner), stream(std::move(socket)) {}
    // A serial server accepts the next connection once this one has ended.
    ~Session() {
      if (server.serial && !server.stopping) server.accept();
    }
    Server& server;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    http::request<http::string_body> request;
    http::response<http::string_body> response;

    char probe = 0;
    bool released = false;

    void read() {
      parser.emplace();
      parser->body_limit(maximumRequestBytes);
      http::async_read(stream, buffer, *parser, [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error) return;
        self->request = self->parser->release();
        self->answerOrHold();
      });
    }

    void answerOrHold() {
      if (!server.holdIfHeld(shared_from_this())) answer();
    }

    // While the request waits, a read is pending: the release cancels it and
    // answers; any other end of it (the client closed) drops the request.
    void watchPeer() {
      released = false;
      stream.socket().async_read_some(asio::buffer(&probe, 1), [self = shared_from_this()](beast::error_code, std::size_t) {
        if (self->released) {
          self->answer();
          return;
        }
        self->server.dropHeld(self.get());
        beast::error_code ignored;
        self->stream.socket().close(ignored);
      });
    }

    void answer() {
      response = server.responseTo(request);
      http::async_write(stream, response, [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error || !self->response.keep_alive()) {
          self->stream.socket().shutdown(tcp::socket::shutdown_send, error);
          return;
        }
        self->read();
      });
    }
  };

  // Only io-thread code touches `held`; the count is kept for other threads.
  std::vector<std::shared_ptr<Session>> held;
  std::atomic<std::size_t> heldCount{0};

  static std::string pathOf(const http::request<http::string_body>& request) {
    std::string target(request.target());
    return target.substr(0, target.find('?'));
  }

  bool holdIfHeld(const std::shared_ptr<Session>& session) {
    {
      std::lock_guard lock(mutex);
      if (!heldPaths.contains(pathOf(session->request))) return false;
    }
    held.push_back(session);
    heldCount = held.size();
    session->watchPeer();
    if (heldHandler) heldHandler(pathOf(session->request));
    return true;
  }

  void dropHeld(Session* session) {
    std::erase_if(held, [&](const auto& each) { return each.get() == session; });
    heldCount = held.size();
  }

  void releaseHeld(const std::string& path) {
    std::vector<std::shared_ptr<Session>> released;
    std::erase_if(held, [&](const auto& each) {
      if (pathOf(each->request) != path) return false;
      released.push_back(each);
      return true;
    });
    heldCount = held.size();
    for (auto& session : released) {
      session->released = true;
      beast::error_code ignored;
      session->stream.socket().cancel(ignored);
    }
  }

  http::response<http::string_body> responseTo(const http::request<http::string_body>& request) {
    std::string path = pathOf(request);
    http::response<http::string_body> response;
    response.version(request.version());
    response.keep_alive(request.keep_alive());
    std::lock_guard lock(mutex);
    response.set(http::field::cache_control, cacheControl);
    auto found = pages.find(path);
    if (found == pages.end() || (request.method() != http::verb::get && request.method() != http::verb::head)) {
      response.result(found == pages.end() ? http::status::not_found : http::status::method_not_allowed);
      response.set(http::field::content_type, "text/plain; charset=utf-8");
      response.body() = "not found\n";
    } else {
      response.result(http::status::ok);
      response.set(http::field::content_type, found->second.contentType);
      response.body() = found->second.body;
    }
    response.prepare_payload();
    if (request.method() == http::verb::head) response.body().clear();
    return response;
  }

  void accept() {
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
      if (error) return;
      std::make_shared<Session>(*this, std::move(socket))->read();
      if (!serial) accept();
    });
  }
};

LoopbackHttpServer::LoopbackHttpServer() : server_(std::make_unique<Server>()) {
  server_->accept();
  server_->thread = std::thread([server = server_.get()] { server->io.run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  server_->stopping = true;
  server_->io.stop();
  server_->thread.join();
}

void LoopbackHttpServer::setCacheControl(std::string value) {
  std::lock_guard lock(server_->mutex);
  server_->cacheControl = std::move(value);
}

void LoopbackHttpServer::setPage(const std::string& path, std::string body, std::string contentType) {
  std::lock_guard lock(server_->mutex);
  server_->pages.insert_or_assign(path, Page{std::move(body), std::move(contentType)});
}

void LoopbackHttpServer::holdPage(const std::string& path) {
  std::lock_guard lock(server_->mutex);
  server_->heldPaths.insert(path);
}

void LoopbackHttpServer::releasePage(const std::string& path) {
  {
    std::lock_guard lock(server_->mutex);
    server_->heldPaths.erase(path);
  }
  asio::post(server_->io, [server = server_.get(), path] { server->releaseHeld(path); });
}

std::size_t LoopbackHttpServer::heldRequestCount() const { return server_->heldCount; }

void LoopbackHttpServer::onHeldRequest(std::function<void(const std::string& path)> handler) {
  asio::post(server_->io, [server = server_.get(), handler = std::move(handler)]() mutable {
    server->heldHandler = std::move(handler);
  });
}

void LoopbackHttpServer::serveOneConnectionAtATime() { server_->serial = true; }

int LoopbackHttpServer::port() const { return server_->port; }

std::string LoopbackHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port()) + path;
}

}  // namespace quorbelui::testing
