#include "engine/documents/tree_input.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <unistd.h>

#include "platform/foundation/file_io.hpp"

namespace quorbelui::cli {
namespace {

std::string readStandardInput(std::size_t maxBytes) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      throw foundation::FileError::cannotReadStandardInput(errno);
    }
    if (count == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(count));
    if (bytes.size() > maxBytes) throw foundation::FileError::standardInputTooLarge(maxBytes);
  }
}

constexpr std::size_t kTreeInputChunkBytes = 65536;

// Reads standard input until its end or until more than holdBytes are held.
std::string readStandardInputPrefix(std::size_t holdBytes) {
  std::string bytes;
  char buffer[kTreeInputChunkBytes];
  while (bytes.size() <= holdBytes) {
    std::size_t ask = std::min(sizeof buffer, holdBytes + 1 - bytes.size());
    ssize_t count = ::read(STDIN_FILENO, buffer, ask);
    if (count < 0) {
      if (errno == EINTR) continue;
      throw foundation::FileError::cannotReadStandardInput(errno);
    }
    if (count == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return bytes;
}

}  // namespace

std::string readTreeInputPrefix(std::string_view treePath, std::size_t holdBytes) {
  if (treePath == kStandardInputPath) return readStandardInputPrefix(holdBytes);
  return foundation::readFilePrefix(std::filesystem::path{std::string(treePath)}, holdBytes);
}

std::string readTreeInput(std::string_view treePath, std::size_t maxBytes) {
  if (treePath == kStandardInputPath) return readStandardInput(maxBytes);
  return foundation::readFile(std::string(treePath), maxBytes);
}

}  // namespace quorbelui::cli
