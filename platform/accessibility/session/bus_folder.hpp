#pragma once
// The folder where applications serve their sockets: QUORBELUI_AX_DIR, else
// $XDG_RUNTIME_DIR/quorbelui-ax, else quorbelui-ax-<uid> in the temporary
// folder. It is made 0700 and used only while it is ours and 0700, which is
// what "trusted" means on the bus.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quorbelui::platform::accessibility {

using EnvironmentLookup = std::function<std::optional<std::string>(const char*)>;

// The process's environment.
std::optional<std::string> processEnvironment(const char* name);

std::filesystem::path busFolderPath(const EnvironmentLookup& environment = processEnvironment);
// True when the folder exists, is a folder (not a link), belongs to this
// user and has mode 0700.
bool isTrustedFolder(const std::filesystem::path& folder);
// Makes the folder 0700 when missing (its parents too); none when it is not
// then trusted.
std::optional<std::filesystem::path> prepareBusFolder(const std::filesystem::path& folder);
// The socket an application of that pid serves.
std::filesystem::path socketPath(const std::filesystem::path& folder, long pid);

}  // namespace quorbelui::platform::accessibility
