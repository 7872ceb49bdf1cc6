#include "testing/loopback_http_server.hpp"

#include <map>
#include <mutex>
#include <thread>

#include <boost/asio/io_context.hpp>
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

  // One connection: requests answered in turn until the client closes.
  struct Session : std::enable_shared_from_this<Session> {
    Session(Server& owner, tcp::socket socket) : server(owner), stream(std::move(socket)) {}
    Server& server;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::response<http::string_body> response;

    void read() {
      request = {};
      http::async_read(stream, buffer, request, [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (!error) self->answer();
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

  http::response<http::string_body> responseTo(const http::request<http::string_body>& request) {
    std::string target(request.target());
    std::string path = target.substr(0, target.find('?'));
    http::response<http::string_body> response;
    response.version(request.version());
    response.keep_alive(request.keep_alive());
    response.set(http::field::cache_control, "no-store");
    std::lock_guard lock(mutex);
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
      accept();
    });
  }
};

LoopbackHttpServer::LoopbackHttpServer() : server_(std::make_unique<Server>()) {
  server_->accept();
  server_->thread = std::thread([server = server_.get()] { server->io.run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  server_->io.stop();
  server_->thread.join();
}

void LoopbackHttpServer::setPage(const std::string& path, std::string body, std::string contentType) {
  std::lock_guard lock(server_->mutex);
  server_->pages.insert_or_assign(path, Page{std::move(body), std::move(contentType)});
}

int LoopbackHttpServer::port() const { return server_->port; }

std::string LoopbackHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port()) + path;
}

}  // namespace quorbelui::testing
