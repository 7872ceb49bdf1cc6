#include "simulator/tests/programs/sim_standin/standin_home.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "simulator/tests/programs/sim_standin/standin_error.hpp"
#include "platform/foundation/file_io.hpp"

namespace quorbelui::sim_standin {

StandinHome StandinHome::fromEnvironment() {
  const char* value = std::getenv(kHomeVariable);
  if (value == nullptr || *value == '\0') throw StandinError::homeUnset();
  return at(value);
}

StandinHome StandinHome::at(const std::filesystem::path& folder) {
  if (!folder.is_absolute()) throw StandinError::homeUnusable(folder.string(), "the path is not absolute");
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) {
    if (errno != ENOENT) throw StandinError::homeUnusable(folder.string(), std::strerror(errno));
    try {
      foundation::createDirectories(folder, foundation::kPrivateFolderMode);
    } catch (const Error& error) {
      throw StandinError::homeUnusable(folder.string(), error.what());
    }
    if (::lstat(folder.c_str(), &info) != 0) throw StandinError::homeUnusable(folder.string(), std::strerror(errno));
  }
  if (!S_ISDIR(info.st_mode)) throw StandinError::homeUnusable(folder.string(), "it is not a folder");
  if (info.st_uid != ::getuid()) throw StandinError::homeUnusable(folder.string(), "it belongs to another user");
  if ((info.st_mode & 07777) != foundation::kPrivateFolderMode &&
      ::chmod(folder.c_str(), foundation::kPrivateFolderMode) != 0)
    throw StandinError::homeUnusable(folder.string(), std::strerror(errno));
  return StandinHome(folder);
}

}  // namespace quorbelui::sim_standin
