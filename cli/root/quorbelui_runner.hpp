#pragma once
// The entry through which the command-line program and a project's own
// runner program reach the command tree.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "probe/registry/scenario_registry.hpp"

namespace quorbelui::cli::QuorbelUIRunner {

// Resolves the project root (the given one, else the nearest project upward
// from the current folder, else none), binds the environment of that project
// (this registry, its baselines and pixel folder, standard output, its
// daemon) for the whole command, parses and runs the arguments (without the
// program path) and returns the status 0, 1 or 2. Outside any project the
// baselines and pixels live under the current folder and the daemon is the
// user-wide one. In process: it never exits. The
// pixel cache lives under the user's home folder unless `pixelCacheHome` names another.
int main(probe::ScenarioRegistry registry, std::optional<std::filesystem::path> root,
         const std::vector<std::string>& arguments, bool usesFallbackCatalog, bool allowsExternalWitness,
         std::optional<std::filesystem::path> pixelCacheHome = std::nullopt);

// The entry of a project's own runner program: the process's own arguments,
// the project found from the current folder, the registry as the project's
// scenarios, the external witness allowed. Returns when the command
// succeeded; any other status ends the process with it, its output written.
void main(probe::ScenarioRegistry registry);

}  // namespace quorbelui::cli::QuorbelUIRunner
