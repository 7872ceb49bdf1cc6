#pragma once
// Registering the MCP server in another program's JSON configuration without
// disturbing anything else in it.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "plugin/install/config_value.hpp"
#include "plugin/install/plugin_records.hpp"

namespace quorbelui::cli {

using JsonObject = ConfigValue::Object;

// The largest configuration the installer reads.
inline constexpr std::size_t kMaxConfigurationBytes = std::size_t(16) << 20;

// {"args": ["mcp"], "command": <command>}, with "type": "stdio" in the stdio form.
JsonObject mcpServerEntry(const std::string& command, bool stdio);
// {"command": {"args": ["mcp"], "path": <command>}}.
JsonObject zedServerEntry(const std::string& command);

// Sets the members of `entry` in the "quorbelui" member of the container
// object under `containerKey`, keeping every other member of the file and the
// container, and the entry's members other than its transport ("args",
// "command", "headers", "transport", "type", "url"), which are the entry's;
// the values it keeps are written back as they were written. A missing or
// empty file counts as an empty object; text that is not strict JSON, a top
// level that is no object and a container that is no object are refused with
// a PluginFailure, leaving the file as it is. New files get `defaultMode`,
// existing ones keep theirs.
FileOperation mergeServerEntry(const std::filesystem::path& path, std::string_view containerKey,
                               const JsonObject& entry, mode_t defaultMode, bool dryRun);

// Whether the file parses as an object whose container member is an object
// holding the server key, with the transport the installer writes (a
// "command", no "url", "headers" or "transport", a "type" only of "stdio");
// false on every failure.
bool hasServerEntry(const std::filesystem::path& path, std::string_view containerKey, std::string_view serverKey);

}  // namespace quorbelui::cli
