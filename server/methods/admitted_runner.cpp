#include "server/methods/admitted_runner.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

#include "project/checks/project_checks.hpp"
#include "project/checks/project_scenarios.hpp"

namespace quorbelui::cli {
namespace {

// The path taken relative to the folder, made absolute, links resolved, standardised.
std::string canonicalRelativeTo(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code ignored;
  return std::filesystem::weakly_canonical(folder / path, ignored).lexically_normal().string();
}

// The runners the project declares: its manifest's runner, then those of the
// web and appkit checks of its checks file. A manifest or checks file that
// cannot be read or fails validation declares none.
std::vector<std::string> declaredRunners(const std::filesystem::path& root) {
  std::vector<std::string> allowed;
  try {
    if (std::optional<std::filesystem::path> declared = ProjectScenarios::declaredRunnerStrict(root))
      allowed.push_back(canonicalRelativeTo(*declared, root));
  } catch (const std::exception&) {
  }
  try {
    const ProjectChecks checks = ProjectChecks::decodeFile(root / ProjectChecks::relativePath);
    for (const ProjectChecks::Check& check : checks.checks)
      if ((check.kind == ProjectChecks::Check::webKind || check.kind == ProjectChecks::Check::appkitKind) &&
          check.runner)
        allowed.push_back(canonicalRelativeTo(*check.runner, root));
  } catch (const std::exception&) {
  }
  return allowed;
}

}  // namespace

std::optional<std::string> admittedRunnerPath(const std::string& runner,
                                              const std::optional<std::filesystem::path>& projectRoot) {
  if (runner.empty() || runner.find('\0') != std::string::npos) return std::nullopt;
  std::error_code error;
  std::optional<std::filesystem::path> root =
      projectRoot ? projectRoot : ProjectScenarios::findProjectRoot(std::filesystem::current_path(error));
  if (!root) return std::nullopt;
  const std::vector<std::string> allowed = declaredRunners(*root);
  const std::string candidate = canonicalRelativeTo(runner, *root);
  if (std::find(allowed.begin(), allowed.end(), candidate) == allowed.end()) return std::nullopt;
  return candidate;
}

}  // namespace quorbelui::cli
