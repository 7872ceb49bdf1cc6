#pragma once
// Registering the MCP server as the [mcp_servers.quorbelui] table of a Codex
// TOML configuration, leaving everything else as it is.

#include <filesystem>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "plugin/install/plugin_records.hpp"

namespace quorbelui::cli {

struct CodexConfigChange {
  enum class Outcome {
    done,
    // The existing text is not TOML.
    unparsable,
    // The server could not be registered without breaking the TOML.
    unwritable,
  };
  std::string text;
  bool changed = false;
  Outcome outcome = Outcome::done;
};

// The configuration with the server registered, found by a TOML parser in any
// spelling (a quoted or dotted name, an inline table): kept when it already
// runs the command with "mcp"; else its transport members ("args",
// "command", "headers", "transport", "type", "url") are replaced in the text
// where they stand, keeping its other members, its subtables, comments and
// line ends; a missing table is appended. The result is parsed again: a text
// that would not parse, or not register the server, is not given.
CodexConfigChange codexConfigText(std::string_view existing, const std::string& command);

// Writes the change; a new file gets `defaultMode`, an existing one keeps its
// mode. A file that is not TOML, or that the change cannot be written into,
// is refused (PluginFailure) and left as it is.
FileOperation upsertCodexConfig(const std::filesystem::path& path, const std::string& command, mode_t defaultMode,
                                bool dryRun);

// Whether the text parses as TOML that registers the server to be started as
// a local command.
bool codexServerRegistered(std::string_view text);

}  // namespace quorbelui::cli
