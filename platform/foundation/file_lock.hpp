#pragma once
// An exclusive advisory lock (flock) on a lock file, held for the lifetime of
// the value: a section that processes must not run at the same time.

#include <filesystem>

namespace quorbelui::foundation {

class ExclusiveFileLock {
 public:
  // Creates the lock file when it is missing (an existing one is only opened
  // for reading) and waits until the lock is ours.
  // Fails with a FileError when the file cannot be opened or locked.
  explicit ExclusiveFileLock(const std::filesystem::path& path);
  ~ExclusiveFileLock();
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

 private:
  int fd_;
};

}  // namespace quorbelui::foundation
