#pragma once
// Files that tests lay out before a run, and the modes they find after it.

#include <filesystem>
#include <string_view>

#include <sys/stat.h>

#include "platform/foundation/file_io.hpp"

namespace quorbelui::cli::testing {

// Writes the file with its mode, creating missing folders.
inline void writeFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0644) {
  foundation::createDirectories(path.parent_path());
  foundation::writeFileAtomically(path, bytes, mode);
}

inline mode_t modeOf(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

}  // namespace quorbelui::cli::testing
