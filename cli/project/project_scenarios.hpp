#pragma once
// Finding the project a command runs in.

#include <filesystem>
#include <optional>

namespace quorbelui::cli::ProjectScenarios {

// The nearest folder, from the given one upward, that holds
// ".quorbelui/config.json"; none when there is none.
std::optional<std::filesystem::path> findProjectRoot(const std::filesystem::path& startingAt);

}  // namespace quorbelui::cli::ProjectScenarios
