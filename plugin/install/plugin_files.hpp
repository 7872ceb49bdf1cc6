#pragma once
// How the plug-in installer reads and writes files: every write is atomic,
// lands at the end of a symbolic link rather than replacing the link, and
// gives the file an exact mode.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "plugin/install/plugin_records.hpp"

namespace quorbelui::cli {

// Writes through a temporary file beside the target, renamed over it, after
// creating missing parent folders. The mode is `permissions` when given,
// else 0755 for an executable and 0644 otherwise, whatever the umask. Run as
// root over another user's file, the file keeps its owner.
void atomicWrite(std::string_view bytes, const std::filesystem::path& target, bool executable,
                 std::optional<mode_t> permissions = std::nullopt);

// The first symbolic link among the components of `path` below `root` (the
// root itself may be one), found by opening each folder without following
// links; none when there is none. A missing component ends the search.
std::optional<std::filesystem::path> linkBelow(const std::filesystem::path& root, const std::filesystem::path& path);

// The permission bits of the file (through links); none when it cannot be read.
std::optional<mode_t> existingPermissions(const std::filesystem::path& path);

// The file's bytes, or none when no file is there; other read errors throw.
std::optional<std::string> readExistingFile(const std::filesystem::path& path,
                                            std::optional<std::size_t> maxBytes = std::nullopt);

// Writes the text unless the file holds it already; the file gets 0644.
FileOperation writeText(std::string_view text, const std::filesystem::path& target, bool dryRun);

// The state of writing `bytes` where `existing` is (or is not).
FileChangeState changeState(const std::optional<std::string>& existing, std::string_view bytes);

}  // namespace quorbelui::cli
