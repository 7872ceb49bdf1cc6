#include "web/devtools/loopback_http_get.hpp"

#include <system_error>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include "web/devtools/tls_client.hpp"

namespace quorbelui::web {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

constexpr const char* kUserAgent = "QuorbelUI";

[[noreturn]] void fail(const boost::system::error_code& error) {
  throw std::system_error(error.value(), std::generic_category(), error.message());
}

// Runs the context until the exchange ends or the deadline passes; a
// deadline ends every pending operation with "timed out".
template <class Stream>
HttpGetReply exchange(asio::io_context& io, Stream& stream, beast::tcp_stream& transport, const HttpGetRequest& request,
                      const tcp::resolver::results_type& endpoints, bool secure) {
  boost::system::error_code failure;
  http::response_parser<http::string_body> parser;
  parser.body_limit(request.largestBody);
  http::request<http::empty_body> get{http::verb::get, request.target, 11};
  const bool literal6 = request.host.find(':') != std::string::npos;
  std::string hostHeader = literal6 ? "[" + request.host + "]" : request.host;
  if (!request.port.empty()) hostHeader += ":" + request.port;
  get.set(http::field::host, hostHeader);
  get.set(http::field::user_agent, kUserAgent);
  beast::flat_buffer buffer;

  transport.expires_after(request.timeout);
  const auto read = [&] {
    http::async_read(stream, buffer, parser, [&](beast::error_code error, std::size_t) { failure = error; });
  };
  const auto write = [&] {
    http::async_write(stream, get, [&](beast::error_code error, std::size_t) {
      if (error) {
        failure = error;
        return;
      }
      read();
    });
  };
  transport.async_connect(endpoints, [&](beast::error_code error, const tcp::endpoint&) {
    if (error) {
      failure = error;
      return;
    }
    if constexpr (!std::is_same_v<Stream, beast::tcp_stream>) {
      if (secure)
        stream.async_handshake(ssl::stream_base::client, [&](beast::error_code handshake) {
          if (handshake) {
            failure = handshake;
            return;
          }
          write();
        });
    } else {
      write();
    }
  });
  io.run();
  if (failure) fail(failure);
  HttpGetReply reply;
  reply.status = static_cast<int>(parser.get().result_int());
  reply.body = parser.release().body();
  return reply;
}

}  // namespace

HttpGetReply httpGet(const HttpGetRequest& request) {
  asio::io_context io;
  const bool secure = request.scheme == "https";
  const std::string port = !request.port.empty() ? request.port : (secure ? "443" : "80");
  tcp::resolver resolver(io);
  boost::system::error_code error;
  const tcp::resolver::results_type endpoints = resolver.resolve(request.host, port, error);
  if (error) fail(error);
  if (!secure) {
    beast::tcp_stream stream(io);
    return exchange(io, stream, stream, request, endpoints, false);
  }
  ssl::context context = verifyingTlsContext();
  TlsStream stream(io, context);
  if (const boost::system::error_code refused = expectPeer(stream, request.host)) fail(refused);
  return exchange(io, stream, beast::get_lowest_layer(stream), request, endpoints, true);
}

}  // namespace quorbelui::web
