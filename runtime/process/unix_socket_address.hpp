#pragma once
// Unix-domain stream socket addresses and the one bounded connect that the
// probe and the client share.

#include <chrono>
#include <string_view>

#include <sys/socket.h>
#include <sys/un.h>

namespace quorbelui::cli {

// The longest socket path, in UTF-8 bytes, that any side accepts.
inline constexpr std::size_t kMaximumSocketPathBytes = 103;
// How long a connect may wait for a server whose backlog is full.
inline constexpr std::chrono::seconds kConnectLimit{1};

struct UnixSocketAddress {
  sockaddr_un address{};
  // The path's own length with its terminating NUL.
  socklen_t length = 0;

  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address); }
};

// The address of a path of at most kMaximumSocketPathBytes bytes; a longer
// one is cut there (callers turn such paths away first).
UnixSocketAddress unixSocketAddress(std::string_view path);

// A new stream socket, close-on-exec; -1 with errno on failure.
int openUnixStreamSocket();

// Connects the socket to the path, waiting at most `limit`; 0, or the error
// number. The socket's send time-out is left at `limit`.
int connectUnixSocket(int fd, std::string_view path, std::chrono::milliseconds limit = kConnectLimit);

// True when the connected peer runs as this process's user.
bool peerIsThisUser(int fd);

// Sets SO_RCVTIMEO or SO_SNDTIMEO; false with errno on failure.
bool setSocketTimeout(int fd, int option, std::chrono::milliseconds limit);

}  // namespace quorbelui::cli
