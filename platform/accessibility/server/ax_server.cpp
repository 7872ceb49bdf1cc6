#include "platform/accessibility/server/ax_server.hpp"

#include <cerrno>
#include <map>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/accessibility/protocol/limits.hpp"
#include "platform/accessibility/protocol/line_buffer.hpp"
#include "platform/foundation/error.hpp"
#include "platform/foundation/file_error.hpp"

namespace quorbelui::platform::accessibility {

namespace {

// A stalled client must not hold the application's loop for long.
constexpr std::chrono::milliseconds kSendTimeout{3000};

std::string refusal(AxError code, std::int64_t id = 0) {
  AxReply reply;
  reply.id = id;
  reply.code = code;
  return encodeReply(reply);
}

}  // namespace

AxServer::AxServer(std::filesystem::path path, foundation::MainLoop& loop, Handler handler)
    : path_(std::move(path)), loop_(loop), handler_(std::make_shared<Handler>(std::move(handler))) {}

AxServer::~AxServer() {
  if (thread_.joinable()) {
    char byte = 0;
    [[maybe_unused]] ssize_t ignored = ::write(wake_[1], &byte, 1);
    thread_.join();
  }
  for (int fd : wake_)
    if (fd >= 0) ::close(fd);
  if (listener_) ::unlink(path_.c_str());
}

void AxServer::start() {
  ::unlink(path_.c_str());
  listener_ = listenAt(path_);
  if (::pipe2(wake_, O_CLOEXEC) != 0) throw foundation::FileError::cannotWrite(path_, errno);
  thread_ = std::thread([this] { serve(); });
}

void AxServer::broadcast(const BusEvent& event) {
  std::string line = encodeEvent(event);
  std::lock_guard lock(observersMutex_);
  std::erase_if(observers_, [&](const std::weak_ptr<ServedConnection>& weak) {
    std::shared_ptr<ServedConnection> connection = weak.lock();
    return !connection || !connection->send(line);
  });
}

void AxServer::serve() {
  std::vector<std::shared_ptr<ServedConnection>> connections;
  std::map<int, LineBuffer> buffers;
  for (;;) {
    std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_.fd(), POLLIN, 0}};
    for (const auto& connection : connections) watched.push_back({connection->fd(), POLLIN, 0});
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (watched[0].revents != 0) break;
    for (std::size_t i = 2; i < watched.size(); ++i) {
      if (watched[i].revents == 0) continue;
      const std::shared_ptr<ServedConnection>& connection = connections[i - 2];
      auto [at, made] = buffers.try_emplace(connection->fd(), BusLimits::requestLine);
      if (!readFrom(connection, at->second)) {
        connection->close();
        buffers.erase(connection->fd());
      }
    }
    std::erase_if(connections, [&](const std::shared_ptr<ServedConnection>& c) {
      if (!c->closed()) return false;
      buffers.erase(c->fd());
      return true;
    });
    // After the reads, so that a connection closed before a new one came frees its place.
    if (watched[1].revents & POLLIN) accept(connections);
  }
  for (const auto& connection : connections) connection->close();
}

void AxServer::accept(std::vector<std::shared_ptr<ServedConnection>>& connections) {
  SocketHandle socket(::accept4(listener_.fd(), nullptr, nullptr, SOCK_CLOEXEC));
  if (!socket) return;
  setSendTimeout(socket.fd(), kSendTimeout);
  std::optional<PeerCredentials> peer = peerCredentials(socket.fd());
  if (!peer || peer->uid != ::getuid()) {
    sendAll(socket.fd(), refusal(AxCode::apiDisabled));
    return;
  }
  if (connections.size() >= static_cast<std::size_t>(BusLimits::connectionsPerApp)) return;
  connections.push_back(std::make_shared<ServedConnection>(std::move(socket)));
}

bool AxServer::readFrom(const std::shared_ptr<ServedConnection>& connection, LineBuffer& buffer) {
  char chunk[65536];
  ssize_t got = ::recv(connection->fd(), chunk, sizeof(chunk), MSG_DONTWAIT);
  if (got < 0) return errno == EINTR || errno == EAGAIN;
  if (got == 0) return false;
  buffer.append({chunk, static_cast<std::size_t>(got)});
  while (std::optional<std::string> line = buffer.takeLine()) {
    try {
      dispatch(connection, decodeRequest(*line));
    } catch (const Error&) {
      connection->send(refusal(AxCode::illegalArgument));
      return false;
    }
  }
  if (buffer.breached()) {
    connection->send(refusal(AxCode::illegalArgument));
    return false;
  }
  return true;
}

void AxServer::dispatch(const std::shared_ptr<ServedConnection>& connection, AxRequest request) {
  if (request.op == "observe") {
    loop_.post([this, connection, id = request.id] {
      if (!connection->send(refusal(AxCode::success, id))) return;
      std::lock_guard lock(observersMutex_);
      observers_.push_back(connection);
    });
    return;
  }
  loop_.post([handler = handler_, connection, request = std::move(request)] {
    if (!connection->closed()) (*handler)(request, *connection);
  });
}

}  // namespace quorbelui::platform::accessibility
