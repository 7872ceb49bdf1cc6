#include "platform/accessibility/protocol/unix_socket.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/foundation/file_error.hpp"

namespace quorbelui::platform::accessibility {

namespace {

std::optional<sockaddr_un> addressOf(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  if (text.size() >= sizeof(address.sun_path)) return std::nullopt;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

int remainingMs(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

SocketHandle& SocketHandle::operator=(SocketHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

SocketHandle::~SocketHandle() {
  if (fd_ >= 0) ::close(fd_);
}

SocketHandle listenAt(const std::filesystem::path& path) {
  auto address = addressOf(path);
  if (!address) throw foundation::FileError::cannotWrite(path, ENAMETOOLONG);
  SocketHandle socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket) throw foundation::FileError::cannotWrite(path, errno);
  // The folder is private already; the umask is left alone, as other threads may be creating files.
  if (::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
      ::chmod(path.c_str(), 0600) != 0 || ::listen(socket.fd(), 64) != 0)
    throw foundation::FileError::cannotWrite(path, errno);
  return socket;
}

std::optional<SocketHandle> connectTo(const std::filesystem::path& path, std::chrono::milliseconds timeout) {
  auto address = addressOf(path);
  if (!address) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  SocketHandle socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!socket) return std::nullopt;
  if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
    if (errno != EINPROGRESS && errno != EAGAIN) return std::nullopt;
    // A full backlog: wait for room until the timeout.
    pollfd waiting{socket.fd(), POLLOUT, 0};
    if (::poll(&waiting, 1, static_cast<int>(timeout.count())) != 1) {
      errno = ETIMEDOUT;
      return std::nullopt;
    }
    int error = 0;
    socklen_t length = sizeof(error);
    ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) {
      errno = error;
      return std::nullopt;
    }
  }
  ::fcntl(socket.fd(), F_SETFL, ::fcntl(socket.fd(), F_GETFL) & ~O_NONBLOCK);
  return socket;
}

std::optional<PeerCredentials> peerCredentials(int fd) {
  ucred credentials{};
  socklen_t length = sizeof(credentials);
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return std::nullopt;
  return PeerCredentials{credentials.pid, credentials.uid};
}

bool sendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

ReadOutcome readInto(int fd, char* into, std::size_t room, std::size_t& got,
                     std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    pollfd readable{fd, POLLIN, 0};
    int ready = ::poll(&readable, 1, remainingMs(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return ReadOutcome::failed;
    if (ready == 0) return ReadOutcome::timedOut;
    ssize_t count = ::recv(fd, into, room, 0);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return ReadOutcome::failed;
    if (count == 0) return ReadOutcome::end;
    got = static_cast<std::size_t>(count);
    return ReadOutcome::data;
  }
}

ReadOutcome readSome(int fd, std::string& into, std::chrono::steady_clock::time_point deadline) {
  char chunk[65536];
  std::size_t got = 0;
  ReadOutcome outcome = readInto(fd, chunk, sizeof(chunk), got, deadline);
  if (outcome == ReadOutcome::data) into.assign(chunk, got);
  return outcome;
}

void setSendTimeout(int fd, std::chrono::milliseconds timeout) {
  timeval value{static_cast<time_t>(timeout.count() / 1000), static_cast<suseconds_t>(timeout.count() % 1000 * 1000)};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof(value));
}

}  // namespace quorbelui::platform::accessibility
