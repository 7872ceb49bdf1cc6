#pragma once
// Whole-file reading and atomic, mode-exact writing.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "platform/foundation/error.hpp"

namespace quorbelui::foundation {

class FileError : public Error {
 public:
  using Error::Error;
};

inline constexpr mode_t kPrivateFileMode = 0600;
inline constexpr mode_t kPrivateFolderMode = 0700;
inline constexpr mode_t kPublicFileMode = 0644;
inline constexpr mode_t kPublicFolderMode = 0755;

// Reads a whole file. Fails when it cannot be read or holds more than maxBytes.
// A regular file's bytes come with spare capacity, so that the JSON reader
// parses them in place.
std::string readFile(const std::filesystem::path& path, std::optional<std::size_t> maxBytes = std::nullopt);

// Writes through a temporary file in the same folder that is renamed over the
// target, so readers see the old bytes or the new ones, never a mix. The mode
// is given at creation.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode = kPublicFileMode);

// Writes a new file only where nothing exists yet: the complete file appears
// under its name at once, or not at all. Gives false, leaving nothing behind,
// when the name is already taken (also by another process at the same time).
bool writeFileExclusively(const std::filesystem::path& path, std::string_view bytes, mode_t mode = kPublicFileMode);

// Appends the bytes at the file's end with one O_APPEND write, creating the
// file with the given mode when it is missing.
void appendToFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode = kPublicFileMode);

// Creates the folder and any missing parents with the given mode; an existing
// folder is left as it is.
void createDirectories(const std::filesystem::path& path, mode_t mode = kPublicFolderMode);

// "strerror" text of an errno value.
std::string errorText(int errorNumber);

}  // namespace quorbelui::foundation
