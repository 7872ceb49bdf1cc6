#include "runtime/process/build_identity.hpp"

#include <sys/stat.h>

#include "platform/foundation/iso8601.hpp"

namespace quorbelui::cli {

std::optional<BuildIdentity> BuildIdentity::read(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return BuildIdentity{static_cast<std::uint64_t>(info.st_ino), static_cast<std::int64_t>(info.st_size),
                       std::chrono::sys_seconds(std::chrono::seconds(info.st_mtim.tv_sec)) +
                           std::chrono::nanoseconds(info.st_mtim.tv_nsec)};
}

std::string BuildIdentity::summary() const {
  return "inode " + std::to_string(inode) + ", " + std::to_string(size) + " bytes, modified " +
         foundation::formatIso8601Milliseconds(std::chrono::floor<std::chrono::milliseconds>(modified));
}

}  // namespace quorbelui::cli
