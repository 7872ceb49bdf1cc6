#include "testing/loopback_http_server.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace quorbelui::testing {
namespace {
namespace QUORBELUI_TEST_UNIT {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// The responses to GET requests sent in turn on one kept-alive connection.
std::vector<http::response<http::string_body>> fetch(int port, const std::vector<std::string>& targets) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
  std::vector<http::response<http::string_body>> responses;
  beast::flat_buffer buffer;
  for (const std::string& target : targets) {
    http::request<http::empty_body> request(http::verb::get, target, 11);
    request.set(http::field::host, "127.0.0.1");
    http::write(stream, request);
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    responses.push_back(std::move(response));
  }
  return responses;
}

TEST(LoopbackHttpServer, ServesPagesFromMemoryAndAnswersOthers404) {
  LoopbackHttpServer server;
  server.setPage("/index.html", "<title>One</title>");
  server.setPage("/data.json", "{}", "application/json");
  EXPECT_EQ(server.url("/index.html"), "http://127.0.0.1:" + std::to_string(server.port()) + "/index.html");

  auto responses = fetch(server.port(), {"/index.html?x=1", "/data.json", "/missing"});
  EXPECT_EQ(responses[0].result(), http::status::ok);
  EXPECT_EQ(responses[0].body(), "<title>One</title>");
  EXPECT_EQ(responses[0][http::field::content_type], "text/html; charset=utf-8");
  EXPECT_EQ(responses[1][http::field::content_type], "application/json");
  EXPECT_EQ(responses[2].result(), http::status::not_found);

  server.setPage("/index.html", "<title>Two</title>");
  EXPECT_EQ(fetch(server.port(), {"/index.html"})[0].body(), "<title>Two</title>");
}

void waitForHeldCount(const LoopbackHttpServer& server, std::size_t count) {
  while (server.heldRequestCount() != count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(LoopbackHttpServer, HeldPageWaitsForReleaseAndDropsAClosedClient) {
  LoopbackHttpServer server;
  server.setPage("/slow.html", "<title>Slow</title>");
  server.holdPage("/slow.html");

  // A client that gives up while held is dropped, and the server goes on serving.
  {
    asio::io_context io;
    beast::tcp_stream stream(io);
    stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.port())));
    http::request<http::empty_body> request(http::verb::get, "/slow.html", 11);
    request.set(http::field::host, "127.0.0.1");
    http::write(stream, request);
    waitForHeldCount(server, 1);
  }
  waitForHeldCount(server, 0);

  auto held = std::async(std::launch::async, [&] { return fetch(server.port(), {"/slow.html", "/slow.html"}); });
  waitForHeldCount(server, 1);
  EXPECT_EQ(held.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  server.releasePage("/slow.html");
  auto responses = held.get();
  EXPECT_EQ(responses[0].body(), "<title>Slow</title>");
  EXPECT_EQ(responses[1].body(), "<title>Slow</title>");
  EXPECT_EQ(server.heldRequestCount(), 0u);
}

}  // namespace QUORBELUI_TEST_UNIT
}  // namespace
}  // namespace quorbelui::testing
