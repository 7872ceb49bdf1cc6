#pragma once
// Keeps two processes from driving one browser profile at once: an exclusive
// flock on a guard file decides who holds the profile, and a pid record names
// the holder for the other side's error message.
//
// <root>/locks/<name>.lock        the holder's pid in decimal and "\n", 0600
// <root>/locks/<name>.lock.guard  empty, 0600, carries the flock, never deleted
//
// The kernel drops the flock when its holder exits for any reason, so a free
// guard means any recorded holder is gone, whatever pid the record names (pids
// are reused, in containers especially).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include "web/browser/profile_registry.hpp"

namespace quorbelui::web {

class ProfileLock {
 public:
  // Takes the profile without waiting. Fails with invalidProfileName, a
  // FileError when the lock folder cannot be made, lockIOFailure when the guard
  // cannot be opened or the record written, and profileInUse (the recorded
  // pid, -1 for none) when another holder has the guard.
  static std::unique_ptr<ProfileLock> acquire(std::string_view profile, const ProfileRegistry& registry);

  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  // Deletes the record while it still names this holder and drops the flock.
  // Never fails; later calls do nothing.
  void release();
  // Keeps the profile locked for the rest of the process, for a browser that
  // may still use it: the guard descriptor stays open (close-on-exec) and the
  // record stays; release and destruction then do nothing.
  void holdUntilProcessExit();

  const std::filesystem::path& path() const { return path_; }
  std::int32_t lockHolderPid() const { return lockHolderPid_; }

 private:
  ProfileLock(std::filesystem::path path, std::int32_t holder, int descriptor)
      : path_(std::move(path)), lockHolderPid_(holder), descriptor_(descriptor) {}

  std::filesystem::path path_;
  std::int32_t lockHolderPid_;
  std::mutex descriptorMutex_;
  int descriptor_;
};

}  // namespace quorbelui::web
