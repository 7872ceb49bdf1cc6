#pragma once
// The Unix stream sockets of the bus: listening, connecting with a deadline,
// the peer's credentials, and whole writes that never raise SIGPIPE.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

#include <sys/types.h>

namespace quorbelui::platform::accessibility {

// Owns a descriptor; closes it when it goes.
class SocketHandle {
 public:
  SocketHandle() = default;
  explicit SocketHandle(int fd) : fd_(fd) {}
  SocketHandle(SocketHandle&& other) noexcept : fd_(other.release()) {}
  SocketHandle& operator=(SocketHandle&& other) noexcept;
  ~SocketHandle();
  int fd() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

struct PeerCredentials {
  pid_t pid = 0;
  uid_t uid = 0;
};

// Binds and listens at the path (mode 0600), replacing nothing: fails with a
// FileError when the path is taken.
SocketHandle listenAt(const std::filesystem::path& path);
// Connects within the timeout; none on failure, with errno set.
std::optional<SocketHandle> connectTo(const std::filesystem::path& path, std::chrono::milliseconds timeout);
std::optional<PeerCredentials> peerCredentials(int fd);
// Writes everything, giving up after the descriptor's send timeout; false when not all was written.
bool sendAll(int fd, std::string_view bytes);
// Reads what is there (waiting at most until the deadline): the bytes, empty
// at the end of the stream, none when the deadline passed or reading failed.
enum class ReadOutcome { data, end, timedOut, failed };
ReadOutcome readSome(int fd, std::string& into, std::chrono::steady_clock::time_point deadline);
// Up to `room` bytes straight into `into`; `got` says how many on data.
ReadOutcome readInto(int fd, char* into, std::size_t room, std::size_t& got,
                     std::chrono::steady_clock::time_point deadline);
void setSendTimeout(int fd, std::chrono::milliseconds timeout);

}  // namespace quorbelui::platform::accessibility
