#pragma once
// Where each harness keeps the registration and the skill, and whether they
// are in place.

#include <filesystem>
#include <optional>

#include "plugin/install/plugin_command.hpp"

namespace quorbelui::cli {

struct StatusPaths {
  std::filesystem::path config;
  // None for a harness without a skill file in the scope.
  std::optional<std::filesystem::path> skill;
};

// The files inspected for a harness in a scope the harness supports.
StatusPaths statusPaths(const PluginCommand& command, PluginHarness harness, PluginScope scope);

// Whether the configuration registers the server; every failure reads as no.
bool isConfigured(const PluginCommand& command, PluginHarness harness, const std::filesystem::path& config,
                  PluginScope scope);

}  // namespace quorbelui::cli
