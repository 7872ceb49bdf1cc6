#include "platform/accessibility/session/bus_folder.hpp"

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace quorbelui::platform::accessibility {

std::optional<std::string> processEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::filesystem::path busFolderPath(const EnvironmentLookup& environment) {
  if (auto folder = environment("QUORBELUI_AX_DIR")) return *folder;
  if (auto runtime = environment("XDG_RUNTIME_DIR")) return std::filesystem::path(*runtime) / "quorbelui-ax";
  std::filesystem::path temporary = environment("TMPDIR").value_or("/tmp");
  return temporary / ("quorbelui-ax-" + std::to_string(::getuid()));
}

bool isTrustedFolder(const std::filesystem::path& folder) {
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0) return false;
  return S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 07777) == 0700;
}

std::optional<std::filesystem::path> prepareBusFolder(const std::filesystem::path& folder) {
  std::error_code ignored;
  if (!std::filesystem::exists(folder, ignored)) {
    std::filesystem::create_directories(folder.parent_path(), ignored);
    // A folder made by another process at the same time is checked like any other.
    ::mkdir(folder.c_str(), 0700);
  }
  if (!isTrustedFolder(folder)) return std::nullopt;
  return folder;
}

std::filesystem::path socketPath(const std::filesystem::path& folder, long pid) {
  return folder / (std::to_string(pid) + ".sock");
}

}  // namespace quorbelui::platform::accessibility
