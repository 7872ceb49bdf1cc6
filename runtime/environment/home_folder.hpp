#pragma once
// The current user's home folder.

#include <filesystem>
#include <optional>
#include <string_view>

namespace quorbelui::cli {

// From the password database, not from $HOME; "/" when it has no entry.
std::filesystem::path homeFolder();

// `home` (a HOME value) when it is an absolute path, else the password
// database's: a run given its own HOME (CI, a temporary home) keeps to it.
std::filesystem::path userHome(std::optional<std::string_view> home);
// The same for this process's HOME.
std::filesystem::path userHome();

}  // namespace quorbelui::cli
