#include "platform/foundation/file_lock.hpp"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/foundation/file_io.hpp"

namespace quorbelui::foundation {

ExclusiveFileLock::ExclusiveFileLock(const std::filesystem::path& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, kPublicFileMode)) {
  if (fd_ < 0) throw FileError::cannotOpenLock(path, errno);
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    int errorNumber = errno;
    ::close(fd_);
    throw FileError::cannotLock(path, errorNumber);
  }
}

ExclusiveFileLock::~ExclusiveFileLock() { ::close(fd_); }

}  // namespace quorbelui::foundation
