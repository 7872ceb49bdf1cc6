#pragma once
// An exclusive advisory lock (flock) on a lock file, held for the lifetime of
// the value: a section that processes must not run at the same time.

#include <filesystem>

#include <sys/types.h>

#include "platform/foundation/file_io.hpp"

namespace quorbelui::foundation {

class ExclusiveFileLock {
 public:
  // Creates the lock file with the mode when it is missing (an existing one is
  // only opened for reading), never through a symbolic link at the path, and
  // waits until the lock is ours. A lock file that its holder removed while
  // this waited is created afresh, so a holder may remove it.
  // Fails with a FileError when the file cannot be opened or locked.
  explicit ExclusiveFileLock(std::filesystem::path path, mode_t mode = kPublicFileMode);
  ~ExclusiveFileLock();
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

  // Removes the lock file; the lock stays held until the value goes.
  void removeFile() const;

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace quorbelui::foundation
