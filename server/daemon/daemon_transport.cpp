#include "server/daemon/daemon_transport.hpp"

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/daemon/connection_queue.hpp"
#include "server/daemon/daemon_listener.hpp"
#include "server/daemon/transport_error.hpp"
#include "runtime/process/unix_socket_address.hpp"

namespace quorbelui::cli {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(200);

// Accepts into the queue until a stop, the loss of the socket file, or a
// failure; the answer is 0 or the error number.
int acceptLoop(const DaemonListener& listener, int wake, ConnectionQueue& queue) {
  pollfd watched[] = {{listener.descriptor(), POLLIN, 0}, {wake, POLLIN, 0}};
  for (;;) {
    int ready = ::poll(watched, 2, static_cast<int>(kPollInterval.count()));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (watched[1].revents != 0) return 0;
    if (ready == 0) {
      if (!listener.stillBound()) return 0;
      continue;
    }
    int connection = ::accept4(listener.descriptor(), nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED) continue;
      return errno;
    }
    // Another user's connection and one beyond the queue's capacity are
    // closed unanswered.
    if (!peerIsThisUser(connection) || !queue.push(connection)) ::close(connection);
  }
}

}  // namespace

DaemonTransport::DaemonTransport(std::string socketPath, const BuildGuard& build, DaemonHandler handler)
    : socketPath_(std::move(socketPath)), build_(build), handler_(std::move(handler)) {
  wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

DaemonTransport::~DaemonTransport() { ::close(wake_); }

void DaemonTransport::requestStop() {
  stopping_ = true;
  std::uint64_t one = 1;
  while (::write(wake_, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

bool DaemonTransport::stopRequested() const { return stopping_; }

void DaemonTransport::serveUntilStopped() {
  serve([] { return true; });
}

void DaemonTransport::serve(const std::function<bool()>& shouldContinue) {
  DaemonListener listener = DaemonListener::open(socketPath_);
  if (onListening) onListening(listener.socket());
  ConnectionQueue queue;
  int acceptResult = 0;
  std::jthread accepting([&] {
    acceptResult = acceptLoop(listener, wake_, queue);
    queue.end();
  });
  {
    RequestRunner runner;
    // The socket file is looked at once a poll interval at most: a removed
    // file is still noticed within one wait for data.
    bool bound = true;
    auto lookAgain = std::chrono::steady_clock::now();
    auto goOn = [&] {
      if (stopRequested()) return false;
      auto now = std::chrono::steady_clock::now();
      if (now >= lookAgain) {
        bound = listener.stillBound();
        lookAgain = now + kPollInterval;
      }
      return bound;
    };
    ConnectionContext context{limits, handler_, build_, runner, goOn, wake_};
    while (shouldContinue() && goOn()) {
      std::optional<int> connection = queue.take(kPollInterval);
      if (!connection) {
        if (queue.ended()) break;
        continue;
      }
      handleConnection(*connection, context);
      ::close(*connection);
    }
    requestStop();
    accepting.join();
  }
  queue.closeAll();
  listener.close();
  if (acceptResult != 0) throw TransportError::systemCall("accept", acceptResult);
}

}  // namespace quorbelui::cli
