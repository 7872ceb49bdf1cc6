#include "runtime/process/unix_socket_address.hpp"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <unistd.h>

namespace quorbelui::cli {

UnixSocketAddress unixSocketAddress(std::string_view path) {
  UnixSocketAddress result;
  result.address.sun_family = AF_UNIX;
  std::size_t bytes = std::min(path.size(), kMaximumSocketPathBytes);
  std::memcpy(result.address.sun_path, path.data(), bytes);
  result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + bytes + 1);
  return result;
}

int openUnixStreamSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }

bool setSocketTimeout(int fd, int option, std::chrono::milliseconds limit) {
  timeval time{};
  time.tv_sec = static_cast<time_t>(limit.count() / 1000);
  time.tv_usec = static_cast<suseconds_t>((limit.count() % 1000) * 1000);
  return ::setsockopt(fd, SOL_SOCKET, option, &time, sizeof time) == 0;
}

bool peerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

int connectUnixSocket(int fd, std::string_view path, std::chrono::milliseconds limit) {
  // A Unix-domain connect to a full backlog waits for the send time-out.
  if (!setSocketTimeout(fd, SO_SNDTIMEO, limit)) return errno;
  UnixSocketAddress address = unixSocketAddress(path);
  for (;;) {
    if (::connect(fd, address.get(), address.length) == 0) return 0;
    if (errno == EISCONN) return 0;  // an interrupted attempt went through
    if (errno != EINTR) return errno;
  }
}

}  // namespace quorbelui::cli
