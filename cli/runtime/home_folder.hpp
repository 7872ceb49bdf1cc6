#pragma once
// The current user's home folder.

#include <filesystem>

namespace quorbelui::cli {

// From the password database, not from $HOME; "/" when it has no entry.
std::filesystem::path homeFolder();

}  // namespace quorbelui::cli
