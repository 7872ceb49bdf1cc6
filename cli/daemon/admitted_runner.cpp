#include "cli/daemon/admitted_runner.hpp"

#include <system_error>

#include "cli/project/project_scenarios.hpp"

namespace quorbelui::cli {
namespace {

// The path taken relative to the folder, made absolute, links resolved, standardised.
std::string canonicalRelativeTo(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code ignored;
  return std::filesystem::weakly_canonical(folder / path, ignored).lexically_normal().string();
}

}  // namespace

std::optional<std::string> admittedRunnerPath(const std::string& runner,
                                              const std::optional<std::filesystem::path>& projectRoot) {
  if (runner.empty() || runner.find('\0') != std::string::npos) return std::nullopt;
  std::error_code error;
  std::optional<std::filesystem::path> root =
      projectRoot ? projectRoot : ProjectScenarios::findProjectRoot(std::filesystem::current_path(error));
  if (!root) return std::nullopt;
  std::optional<std::filesystem::path> declared;
  try {
    declared = ProjectScenarios::declaredRunnerStrict(*root);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!declared) return std::nullopt;
  const std::string candidate = canonicalRelativeTo(runner, *root);
  if (candidate != canonicalRelativeTo(*declared, *root)) return std::nullopt;
  return candidate;
}

}  // namespace quorbelui::cli
