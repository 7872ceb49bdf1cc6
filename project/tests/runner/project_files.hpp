#pragma once
// Files of the small projects that the project runner tests lay out.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quorbelui::cli::testing {

// Writes the file, its folders first; an executable one is the owner's alone.
inline void writeProjectFile(const std::filesystem::path& path, const std::string& text, bool executable = false) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
  if (executable) std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

inline std::string readProjectFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace quorbelui::cli::testing
