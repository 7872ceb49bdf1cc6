#include "platform/foundation/file_lock.hpp"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/foundation/file_error.hpp"

namespace quorbelui::foundation {
namespace {

// True while the path names the very file that the descriptor has open.
bool stillNamed(int fd, const std::filesystem::path& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

ExclusiveFileLock::ExclusiveFileLock(std::filesystem::path path, mode_t mode) : path_(std::move(path)) {
  for (;;) {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd_ < 0) throw FileError::cannotOpenLock(path_, errno);
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      int errorNumber = errno;
      ::close(fd_);
      throw FileError::cannotLock(path_, errorNumber);
    }
    if (stillNamed(fd_, path_)) return;
    ::close(fd_);
  }
}

ExclusiveFileLock::~ExclusiveFileLock() { ::close(fd_); }

void ExclusiveFileLock::removeFile() const { ::unlink(path_.c_str()); }

}  // namespace quorbelui::foundation
