#pragma once
// An HTTP server for tests: it listens on 127.0.0.1 at a free port and serves
// pages held in memory, on a thread of its own, until it is destroyed.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace quorbelui::testing {

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Serves the body at the path (such as "/index.html") from now on,
  // replacing an earlier page there. Any other path is answered 404.
  void setPage(const std::string& path, std::string body, std::string contentType = "text/html; charset=utf-8");
  // The Cache-Control header of every answer from now on: "no-store" unless
  // set, so that a test sees each page as served at that moment.
  void setCacheControl(std::string value);

  // Requests for the path wait, unanswered, until releasePage(path); a waiting
  // request whose client closes its connection is dropped. Lets a test hold a
  // browser inside a page load for as long as it needs.
  void holdPage(const std::string& path);
  // Answers the requests waiting for the path and serves it at once from now on.
  void releasePage(const std::string& path);
  // How many requests for held pages are waiting now (dropped ones not counted).
  std::size_t heldRequestCount() const;
  // Runs on the server's thread with the path of each request it holds.
  void onHeldRequest(std::function<void(const std::string& path)> handler);
  // From the next connection on, a new connection is accepted only once the
  // one before has ended.
  void serveOneConnectionAtATime();

  // Requests larger than this are not answered; their connection is closed.
  static constexpr std::size_t maximumRequestBytes = std::size_t(64) << 10;

  int port() const;
  // "http://127.0.0.1:<port>" followed by the path.
  std::string url(const std::string& path) const;

 private:
  struct Server;
  std::unique_ptr<Server> server_;
};

}  // namespace quorbelui::testing
