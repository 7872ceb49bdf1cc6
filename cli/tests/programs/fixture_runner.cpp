// A project runner program over the fixture screens: the whole command tree
// with a registry of its own, run in the current folder. Its pixel cache lives
// under the folder that FIXTURE_RUNNER_HOME names, never in the user's home.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/output/output_sink.hpp"
#include "cli/root/quorbelui_runner.hpp"
#include "engine/tests/scenario/fixture_scenarios.hpp"

int main(int argc, char** argv) {
  quorbelui::cli::prepareStandardHandles();
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return quorbelui::cli::QuorbelUIRunner::main(
      quorbelui::cli::testing::fixtureScenarios(quorbelui::foundation::MainLoop::main()), std::nullopt, arguments,
      false, true,
      std::filesystem::path(std::getenv("FIXTURE_RUNNER_HOME") ? std::getenv("FIXTURE_RUNNER_HOME") : "."));
}
