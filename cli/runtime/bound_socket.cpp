#include "cli/runtime/bound_socket.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace quorbelui::cli {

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

bool BoundSocket::removeIfStillBound() const { return isStillBound() && ::unlink(path_.c_str()) == 0; }

}  // namespace quorbelui::cli
