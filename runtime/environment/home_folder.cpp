#include "runtime/environment/home_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace quorbelui::cli {

std::filesystem::path homeFolder() {
  long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < 1 << 20)
    buffer.resize(buffer.size() * 2);
  if (found == nullptr || found->pw_dir == nullptr) return std::filesystem::path("/");
  return std::filesystem::path(found->pw_dir);
}

std::filesystem::path userHome(std::optional<std::string_view> home) {
  if (home && std::filesystem::path(*home).is_absolute()) return std::filesystem::path(*home);
  return homeFolder();
}

std::filesystem::path userHome() {
  const char* home = std::getenv("HOME");
  return userHome(home ? std::optional<std::string_view>(home) : std::nullopt);
}

}  // namespace quorbelui::cli
