#include "cli/commands/tree_input.hpp"

#include <cerrno>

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

}  // namespace

std::string readTreeInput(std::string_view treePath, std::size_t maxBytes) {
  if (treePath == kStandardInputPath) return readStandardInput(maxBytes);
  return foundation::readFile(std::string(treePath), maxBytes);
}

}  // namespace quorbelui::cli
