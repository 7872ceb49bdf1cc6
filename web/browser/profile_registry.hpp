#pragma once
// Where browser profiles live on disk: one user-data folder per profile name
// under a root, and the shared lock folder beside them.

#include <filesystem>
#include <string_view>

#include "web/browser/process_environment.hpp"

namespace quorbelui::web {

class ProfileRegistry {
 public:
  explicit ProfileRegistry(std::filesystem::path root) : root_(std::move(root)) {}

  // $XDG_DATA_HOME/QuorbelUI/web-profiles, with $HOME/.local/share standing in
  // for a data home that is unset, empty or relative.
  static std::filesystem::path defaultRoot(const EnvironmentTable& environment);
  // $XDG_DATA_HOME/QuorbelUI with the same stand-in: the folder of the
  // application's own data, of which the default root is one part.
  static std::filesystem::path applicationDataFolder(const EnvironmentTable& environment);

  const std::filesystem::path& root() const { return root_; }
  // <root>/<name>; neither validates the name nor touches the disk.
  std::filesystem::path profileDirectory(std::string_view name) const;
  // <root>/locks/<name>.lock; neither validates the name nor touches the disk.
  std::filesystem::path lockPath(std::string_view name) const;
  // Validates the name and creates <root>/<name> with its missing parents,
  // each new folder private to the owner. Fails with invalidProfileName or a
  // FileError.
  std::filesystem::path makeProfileDirectory(std::string_view name) const;

 private:
  std::filesystem::path root_;
};

}  // namespace quorbelui::web
