#include "probe/pixels/program_stamps.hpp"

#include <cstdio>
#include <system_error>

#include <sys/stat.h>

#include "platform/foundation/random_id.hpp"

namespace quorbelui::probe {
namespace fs = std::filesystem;
namespace {

constexpr const char* kUnstamped = "unstamped-";
constexpr const char* kNoResources = "none";

bool isFolder(const fs::path& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

}  // namespace

std::string buildStampOf(const fs::path& executable) {
  struct stat info {};
  if (::stat(executable.c_str(), &info) != 0) return kUnstamped + foundation::randomUuid();
  const long long nanoseconds = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) + ":" +
         std::to_string(nanoseconds);
}

std::optional<fs::path> resourceFolderOf(const fs::path& executable) {
  std::error_code error;
  const fs::path resolved = fs::canonical(executable, error);
  if (error) return std::nullopt;
  const fs::path folder = resolved.parent_path();
  if (folder.filename() == "bin" && isFolder(folder.parent_path() / "share" / "quorbelui"))
    return folder.parent_path() / "share" / "quorbelui";
  if (isFolder(folder / "resources")) return folder / "resources";
  return std::nullopt;
}

std::string resourceStampOf(const std::optional<fs::path>& folder) {
  if (!folder) return kNoResources;
  std::error_code error;
  fs::recursive_directory_iterator entries(*folder, error);
  if (error) return kNoResources;
  long long latest = 0;
  long long count = 0;
  for (; entries != fs::recursive_directory_iterator(); entries.increment(error)) {
    if (error) return kNoResources;
    ++count;
    struct stat info {};
    if (::lstat(entries->path().c_str(), &info) == 0 && info.st_mtim.tv_sec > latest) latest = info.st_mtim.tv_sec;
  }
  if (error) return kNoResources;
  char text[48];
  std::snprintf(text, sizeof text, "%lld/%lld", latest, count);
  return text;
}

}  // namespace quorbelui::probe
