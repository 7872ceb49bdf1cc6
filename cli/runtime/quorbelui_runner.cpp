#include "cli/runtime/quorbelui_runner.hpp"

#include "cli/command_line/root_command.hpp"
#include "cli/commands/pixel_artifact.hpp"
#include "cli/project/project_scenarios.hpp"
#include "cli/runtime/command_environment.hpp"
#include "web/browser/process_environment.hpp"
#include "web/session/web_session_manager.hpp"
#include "web/session/web_standard_hooks.hpp"

namespace quorbelui::cli::QuorbelUIRunner {
namespace {

std::filesystem::path resolvedRoot(const std::optional<std::filesystem::path>& root) {
  if (root) return *root;
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  if (error) current = ".";
  return ProjectScenarios::findProjectRoot(current).value_or(current);
}

}  // namespace

int main(probe::ScenarioRegistry registry, std::optional<std::filesystem::path> root,
         const std::vector<std::string>& arguments, bool usesFallbackCatalog, bool allowsExternalWitness,
         std::optional<std::filesystem::path> pixelCacheHome) {
  const std::filesystem::path projectRoot = resolvedRoot(root);
  // Browser sessions launch only when a web request asks for one.
  auto webSessions = std::make_shared<web::WebSessionManager>(std::nullopt, web::currentProcessEnvironment(),
                                                              web::standardWebSessionHooks());
  QuorbelEngine engine(std::move(registry), BaselineStore::standard(projectRoot), allowsExternalWitness,
                       std::move(webSessions));
  EnvironmentOverride binding(
      CommandEnvironment(usesFallbackCatalog, std::move(engine), std::make_shared<StandardOutput>(),
                         projectRoot / PixelArtifact::directory / "", projectRoot, std::move(pixelCacheHome)));
  return QuorbelUITool::parseAndRun(arguments);
}

}  // namespace quorbelui::cli::QuorbelUIRunner
