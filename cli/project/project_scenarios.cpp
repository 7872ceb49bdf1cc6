#include "cli/project/project_scenarios.hpp"

#include <string_view>
#include <system_error>

namespace quorbelui::cli::ProjectScenarios {
namespace {

constexpr std::string_view kConfigFile = ".quorbelui/config.json";

}  // namespace

std::optional<std::filesystem::path> findProjectRoot(const std::filesystem::path& startingAt) {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::absolute(startingAt, error).lexically_normal();
  if (error) return std::nullopt;
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
  for (;;) {
    if (std::filesystem::is_regular_file(folder / kConfigFile, error)) return folder;
    if (folder == folder.parent_path()) return std::nullopt;
    folder = folder.parent_path();
  }
}

}  // namespace quorbelui::cli::ProjectScenarios
