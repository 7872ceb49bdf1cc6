#include "server/daemon/daemon_listener.hpp"

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "runtime/process/liveness_probe.hpp"
#include "server/daemon/transport_error.hpp"
#include "runtime/process/unix_socket_address.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/file_lock.hpp"

namespace quorbelui::cli {
namespace {

namespace fs = std::filesystem;

constexpr int kBacklog = 16;
constexpr mode_t kBindingUmask = 0177;
constexpr std::string_view kOwnFolderName = ".quorbelui";

void prepareFolder(const fs::path& folder) {
  std::error_code ignored;
  bool existed = fs::exists(folder, ignored);
  foundation::createDirectories(folder, foundation::kPrivateFolderMode);
  if ((!existed || folder.filename() == kOwnFolderName) && ::chmod(folder.c_str(), foundation::kPrivateFolderMode) != 0)
    throw TransportError::systemCall("chmod", errno);
}

// Clears what lies at the path, unless it is a live server or not a socket.
void clearPath(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return;
  if (!S_ISSOCK(info.st_mode)) throw TransportError::notASocket(path);
  if (isLive(path)) throw TransportError::addressInUse(path);
  ::unlink(path.c_str());  // a failure shows in the bind
}

// Closes the socket, removes its file when asked, and throws the failed call.
[[noreturn]] void fail(int fd, const char* call, int error, const std::string* removing) {
  ::close(fd);
  if (removing != nullptr) ::unlink(removing->c_str());
  throw TransportError::systemCall(call, error);
}

}  // namespace

DaemonListener DaemonListener::open(const std::string& path) {
  if (path.size() > kMaximumSocketPathBytes) throw TransportError::pathTooLong(path, kMaximumSocketPathBytes);
  fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) prepareFolder(folder);

  foundation::ExclusiveFileLock takeover(BoundSocket::lockPath(path), foundation::kPrivateFileMode);
  try {
    return bindHeld(path);
  } catch (const TransportError& error) {
    // The lock file stays only beside a live server's socket.
    if (error.errorCase() != TransportError::Case::addressInUse) takeover.removeFile();
    throw;
  }
}

DaemonListener DaemonListener::bindHeld(const std::string& path) {
  clearPath(path);
  int fd = openUnixStreamSocket();
  if (fd < 0) throw TransportError::systemCall("socket", errno);

  UnixSocketAddress address = unixSocketAddress(path);
  mode_t previous = ::umask(kBindingUmask);
  int bound = ::bind(fd, address.get(), address.length);
  int bindError = errno;
  ::umask(previous);
  if (bound != 0) fail(fd, "bind", bindError, nullptr);
  if (::chmod(path.c_str(), foundation::kPrivateFileMode) != 0) fail(fd, "chmod", errno, &path);
  std::optional<BoundSocket> socket = BoundSocket::record(path);
  if (!socket) fail(fd, "bind", ENOENT, nullptr);
  if (::listen(fd, kBacklog) != 0) fail(fd, "listen", errno, &path);
  return DaemonListener(fd, std::move(*socket));
}

DaemonListener::DaemonListener(DaemonListener&& other) noexcept
    : descriptor_(other.descriptor_), socket_(other.socket_) {
  other.descriptor_ = -1;
}

DaemonListener::~DaemonListener() { close(); }

void DaemonListener::close() {
  if (descriptor_ < 0) return;
  // Removed while the descriptor is open: until it closes, no new socket can take its inode number.
  socket_.removeIfStillBound();
  ::close(descriptor_);
  descriptor_ = -1;
}

}  // namespace quorbelui::cli
