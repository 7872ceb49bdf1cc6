#pragma once
// Test support for the daemon socket: a raw connection that writes bytes and
// reads what comes back, and a server running a small handler on a thread.

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/daemon/daemon_transport.hpp"
#include "runtime/process/unix_socket_address.hpp"

namespace quorbelui::cli::testing {

using namespace std::chrono_literals;

class RawConnection {
 public:
  explicit RawConnection(const std::string& path) : fd_(openUnixStreamSocket()) {
    connected_ = connectUnixSocket(fd_, path) == 0;
  }
  ~RawConnection() { ::close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }
  int descriptor() const { return fd_; }

  void write(std::string_view bytes) const {
    while (!bytes.empty()) {
      ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  // What arrives until `lines` line feeds have come, the peer closes, or the
  // wait passes; `closed` tells whether the peer closed.
  std::string read(std::size_t lines = 1, std::chrono::milliseconds wait = 5s) {
    auto deadline = std::chrono::steady_clock::now() + wait;
    std::string text;
    while (std::count(text.begin(), text.end(), '\n') < static_cast<long>(lines)) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left <= 0ms) break;
      pollfd watched{fd_, POLLIN, 0};
      if (::poll(&watched, 1, static_cast<int>(left.count())) <= 0) break;
      char chunk[65536];
      ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n <= 0) {
        closed = true;
        break;
      }
      text.append(chunk, static_cast<std::size_t>(n));
    }
    return text;
  }

  // True when the peer closes within the wait, nothing having arrived.
  bool closesUnanswered(std::chrono::milliseconds wait = 5s) {
    std::string text = read(1, wait);
    return closed && text.empty();
  }

  bool closed = false;

 private:
  int fd_;
  bool connected_ = false;
};

// A transport serving on its own thread; stopped and joined at the end.
class RunningServer {
 public:
  RunningServer(
      DaemonTransport& transport, std::function<bool()> shouldContinue = [] { return true; })
      : transport_(transport) {
    std::promise<void> listening;
    std::future<void> ready = listening.get_future();
    transport_.onListening = [&listening](const BoundSocket&) { listening.set_value(); };
    thread_ = std::thread([this, shouldContinue] {
      try {
        transport_.serve(shouldContinue);
      } catch (...) {
        error_ = std::current_exception();
      }
      finished_.set_value();
    });
    ready.wait_for(5s);
    transport_.onListening = nullptr;
  }
  ~RunningServer() {
    transport_.requestStop();
    thread_.join();
  }
  // True when serving ended within the wait.
  bool endsWithin(std::chrono::milliseconds wait) { return ended_.wait_for(wait) == std::future_status::ready; }
  std::exception_ptr error() const { return error_; }

 private:
  DaemonTransport& transport_;
  std::promise<void> finished_;
  std::shared_future<void> ended_ = finished_.get_future().share();
  std::exception_ptr error_;
  std::thread thread_;
};

}  // namespace quorbelui::cli::testing
