#pragma once
// A socket file as this process bound it, so that it is removed at the end
// only while it is still that socket and never one that another process has
// since bound at the same path. Taking a path over and giving it up are
// ordered by an exclusive lock on "<path>.lock", a private file that lives as
// long as the socket.

#include <filesystem>
#include <optional>

#include <sys/types.h>

namespace quorbelui::cli {

class BoundSocket {
 public:
  // "<path>.lock".
  static std::filesystem::path lockPath(const std::filesystem::path& path);

  // Records the socket that this process has just bound at the path; nothing
  // when the path holds no socket.
  static std::optional<BoundSocket> record(const std::filesystem::path& path);

  const std::filesystem::path& path() const { return path_; }

  // True while the path still names the recorded socket (same device and inode).
  bool isStillBound() const;

  // Under the lock: removes the file when it is still the recorded socket,
  // and the lock file too once nothing else lies at the path. True when the
  // socket was removed. Call it before the bound descriptor closes: the
  // identity is the file's device and inode number, which a socket bound at
  // the path after the close may be given again.
  bool removeIfStillBound() const;

 private:
  BoundSocket(std::filesystem::path path, dev_t device, ino_t inode)
      : path_(std::move(path)), device_(device), inode_(inode) {}

  bool unlinkIfStillBound() const;

  std::filesystem::path path_;
  dev_t device_;
  ino_t inode_;
};

}  // namespace quorbelui::cli
