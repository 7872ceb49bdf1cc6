#pragma once
// Whole-file reading and atomic, mode-exact writing.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "platform/foundation/file_error.hpp"

namespace quorbelui::foundation {

inline constexpr mode_t kPrivateFileMode = 0600;
inline constexpr mode_t kPrivateFolderMode = 0700;
inline constexpr mode_t kPublicFileMode = 0644;
inline constexpr mode_t kPublicFolderMode = 0755;

// Opens a regular file for reading and gives its descriptor, which the caller
// closes. Anything else (a folder, a FIFO, a device) is refused with a
// cannotRead FileError before it could block the caller.
int openRegularFile(const std::filesystem::path& path);

// Reads a whole regular file. Fails when it cannot be read, is not a regular
// file or holds more than maxBytes.
// A regular file's bytes come with spare capacity, so that the JSON reader
// parses them in place.
std::string readFile(const std::filesystem::path& path, std::optional<std::size_t> maxBytes = std::nullopt);

// Reads a regular file until its end or until more than holdBytes are held,
// so at most holdBytes + 1 bytes: enough to tell that a file is too large
// without reading it all. Fails as readFile does for what cannot be read.
std::string readFilePrefix(const std::filesystem::path& path, std::size_t holdBytes);

struct FileOwner {
  uid_t uid;
  gid_t gid;
};

// Writes through a temporary file in the same folder that is renamed over the
// target, so readers see the old bytes or the new ones, never a mix, and the
// rename is flushed to disk with the folder. The mode is given at creation;
// an owner, when given, before the rename (only root may give another's).
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode = kPublicFileMode,
                         std::optional<FileOwner> owner = std::nullopt);

// Writes a new file only where nothing exists yet: the complete file appears
// under its name at once, or not at all. Gives false, leaving nothing behind,
// when the name is already taken (also by another process at the same time).
bool writeFileExclusively(const std::filesystem::path& path, std::string_view bytes, mode_t mode = kPublicFileMode);

// Appends the bytes at the file's end with one O_APPEND write, creating the
// file with the given mode when it is missing, and flushes them to disk.
void appendToFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode = kPublicFileMode);

// Removes the file and flushes the removal to disk; false when nothing was there.
bool removeFile(const std::filesystem::path& path);

// Whether the path names a regular file (links followed) that this process may execute.
bool isExecutableFile(const std::filesystem::path& path);

// The target's file name when the name is that of a temporary file made by
// writeFileAtomically or writeFileExclusively; nothing for any other name.
std::optional<std::string> temporaryTarget(std::string_view fileName);

// Removes the temporary files in the folder whose targets `ofTarget` accepts:
// leftovers of writers that died. Only for a caller that knows no write to
// those targets is under way. A missing folder holds none.
void removeTemporaries(const std::filesystem::path& folder,
                       const std::function<bool(std::string_view target)>& ofTarget);

// Creates the folder and any missing parents with the given mode; an existing
// folder is left as it is.
void createDirectories(const std::filesystem::path& path, mode_t mode = kPublicFolderMode);

}  // namespace quorbelui::foundation
