#pragma once
// Stamps of the running program that key its pixel cache entries: its
// executable file and its resource folder. A rebuild or a changed resource
// gives a new stamp, so entries of an older build are never read back.

#include <filesystem>
#include <optional>
#include <string>

namespace quorbelui::probe {

// "<device>:<inode>:<size>:<mtime in ns>" of the file; "unstamped-<UUID>"
// when it cannot be read, which no other process shares.
std::string buildStampOf(const std::filesystem::path& executable);

// "share/quorbelui" beside an installed program's bin/ folder, else
// "resources" beside the executable; nothing when neither is a folder.
std::optional<std::filesystem::path> resourceFolderOf(const std::filesystem::path& executable);

// "%.0f/%d" of the latest modification time (whole seconds since 1970, 0 when
// none is read) among every entry below the folder, at any depth, and the
// number of entries; "none" without a folder or when it cannot be listed.
std::string resourceStampOf(const std::optional<std::filesystem::path>& folder);

}  // namespace quorbelui::probe
