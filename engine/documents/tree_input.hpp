#pragma once
// Reads the bytes of a tree that a caller supplies: a file, or standard input
// for "-". Both are bounded, so an endless or huge input fails clearly instead
// of exhausting memory.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorbelui::cli {

inline constexpr std::string_view kStandardInputPath = "-";
inline constexpr std::size_t kMaxTreeInputBytes = 64 * 1024 * 1024;

// Fails with a FileError when the input cannot be read or holds more than maxBytes.
std::string readTreeInput(std::string_view treePath, std::size_t maxBytes = kMaxTreeInputBytes);

// Reads the input in chunks of at most 64 KiB until its end or until more than
// holdBytes are held, never asking for more than holdBytes + 1 in all; the
// caller refuses what is too long. A file is closed afterwards, standard input left open.
std::string readTreeInputPrefix(std::string_view treePath, std::size_t holdBytes);

}  // namespace quorbelui::cli
