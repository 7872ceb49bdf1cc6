#include "runtime/process/bound_socket.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/foundation/file_error.hpp"
#include "platform/foundation/file_lock.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::string_view kLockSuffix = ".lock";

}  // namespace

std::filesystem::path BoundSocket::lockPath(const std::filesystem::path& path) {
  return path.string() + std::string(kLockSuffix);
}

std::optional<BoundSocket> BoundSocket::record(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return std::nullopt;
  return BoundSocket(path, info.st_dev, info.st_ino);
}

bool BoundSocket::isStillBound() const {
  struct stat info {};
  if (::lstat(path_.c_str(), &info) != 0) return false;
  return S_ISSOCK(info.st_mode) && info.st_dev == device_ && info.st_ino == inode_;
}

bool BoundSocket::unlinkIfStillBound() const { return isStillBound() && ::unlink(path_.c_str()) == 0; }

bool BoundSocket::removeIfStillBound() const {
  try {
    foundation::ExclusiveFileLock lock(lockPath(path_), foundation::kPrivateFileMode);
    bool removed = unlinkIfStillBound();
    struct stat info {};
    if (::lstat(path_.c_str(), &info) != 0) lock.removeFile();
    return removed;
  } catch (const foundation::FileError&) {
    // No lock to be had (something else lies at its path): the socket alone.
    return unlinkIfStillBound();
  }
}

}  // namespace quorbelui::cli
