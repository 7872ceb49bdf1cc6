#include "cli/root/quorbelui_runner.hpp"

#include <cstdlib>
#include <exception>

#include "runtime/output/output_sink.hpp"
#include "cli/commands/root_command.hpp"
#include "engine/pixels/pixel_artifact.hpp"
#include "project/checks/project_scenarios.hpp"
#include "runtime/environment/command_environment.hpp"
#include "platform/foundation/file_io.hpp"
#include "web/browser/process_environment.hpp"
#include "web/session/web_session_manager.hpp"
#include "web/session/web_standard_hooks.hpp"

namespace quorbelui::cli::QuorbelUIRunner {
namespace {

std::filesystem::path currentFolder() {
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::filesystem::path(".") : current;
}

// The given root, else the nearest project upward from the current folder;
// none outside any project.
std::optional<std::filesystem::path> projectRootFor(const std::optional<std::filesystem::path>& root) {
  if (root) return root;
  return ProjectScenarios::findProjectRoot(currentFolder());
}

// This process's arguments after the program path.
std::vector<std::string> processArguments() {
  const std::string text = foundation::readFile("/proc/self/cmdline");
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    arguments.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (!arguments.empty()) arguments.erase(arguments.begin());
  return arguments;
}

}  // namespace

int main(probe::ScenarioRegistry registry, std::optional<std::filesystem::path> root,
         const std::vector<std::string>& arguments, bool usesFallbackCatalog, bool allowsExternalWitness,
         std::optional<std::filesystem::path> pixelCacheHome) {
  const std::optional<std::filesystem::path> projectRoot = projectRootFor(root);
  // Outside a project the current folder holds the baselines and pixels, and
  // the daemon is the user's.
  const std::filesystem::path folder = projectRoot.value_or(currentFolder());
  // Browser sessions launch only when a web request asks for one.
  auto webSessions = std::make_shared<web::WebSessionManager>(std::nullopt, web::currentProcessEnvironment(),
                                                              web::standardWebSessionHooks());
  QuorbelEngine engine(std::move(registry), BaselineStore::standard(folder), allowsExternalWitness,
                       std::move(webSessions));
  EnvironmentOverride binding(
      CommandEnvironment(usesFallbackCatalog, std::move(engine), std::make_shared<StandardOutput>(),
                         folder / PixelArtifact::directory / "", projectRoot, std::move(pixelCacheHome)));
  return QuorbelUITool::parseAndRun(arguments);
}

void main(probe::ScenarioRegistry registry) {
  prepareStandardHandles();
  int status = 2;
  try {
    status = main(std::move(registry), std::nullopt, processArguments(), /*usesFallbackCatalog=*/false,
                  /*allowsExternalWitness=*/true);
    // A status of 2 has had its one error line already.
    if (status != 2) closeStandardOutput();
  } catch (const std::exception& error) {
    writeToStandardError("quorbelui: " + std::string(error.what()) + "\n");
    status = 2;
  }
  if (status != 0) std::exit(status);
}

}  // namespace quorbelui::cli::QuorbelUIRunner
