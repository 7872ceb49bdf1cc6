#pragma once
// Registering the MCP server as the [mcp_servers.quorbelui] table of a Codex
// TOML configuration, leaving every other table as it is.

#include <filesystem>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "cli/plugin/plugin_records.hpp"

namespace quorbelui::cli {

struct CodexConfigChange {
  std::string text;
  bool changed = false;
};

// The configuration with the server's table in place: appended when missing,
// kept when it already runs the command with "mcp", else replaced together
// with its subtables. Table headers inside multi-line strings and arrays are
// not taken for tables.
CodexConfigChange codexConfigText(std::string_view existing, const std::string& command);

// Writes the change; a new file gets `defaultMode`, an existing one keeps its mode.
FileOperation upsertCodexConfig(const std::filesystem::path& path, const std::string& command, mode_t defaultMode,
                                bool dryRun);

// Whether the text holds the server's table header.
bool codexSectionPresent(std::string_view text);

}  // namespace quorbelui::cli
