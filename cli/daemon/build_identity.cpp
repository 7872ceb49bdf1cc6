#include "cli/daemon/build_identity.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

#include <sys/stat.h>

namespace quorbelui::cli {

std::optional<BuildIdentity> BuildIdentity::read(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return BuildIdentity{static_cast<std::uint64_t>(info.st_ino), static_cast<std::int64_t>(info.st_size),
                       static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9};
}

std::string BuildIdentity::summary() const {
  double seconds = std::floor(modified);
  auto milliseconds = static_cast<int>(std::floor((modified - seconds) * 1000));
  if (milliseconds > 999) milliseconds = 999;
  std::time_t whole = static_cast<std::time_t>(seconds);
  std::tm utc{};
  ::gmtime_r(&whole, &utc);
  char when[64];
  std::snprintf(when, sizeof when, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, milliseconds);
  return "inode " + std::to_string(inode) + ", " + std::to_string(size) + " bytes, modified " + when;
}

}  // namespace quorbelui::cli
