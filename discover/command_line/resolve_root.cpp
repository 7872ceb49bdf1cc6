#include "discover/command_line/resolve_root.hpp"

#include <filesystem>

#include <sys/stat.h>

#include "discover/census/directory_error.hpp"

namespace quorbelui::discover {

std::string standardizedPath(std::string_view path) {
  std::filesystem::path given(path);
  if (given.is_relative()) given = std::filesystem::current_path() / given;
  std::string text = given.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::string resolveRoot(std::string_view path) {
  std::string standardized = standardizedPath(path);
  struct stat status {};
  if (::stat(standardized.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    throw DirectoryError::noSuchDirectory(standardized);
  return standardized;
}

}  // namespace quorbelui::discover
