// The entry of the discover program: one command per process, run on this
// thread; its status is 0 when the output was produced and 2 when it was not.

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "discover/command_line/discover_tool.hpp"

namespace {

// Writes the bytes at once, unbuffered, retrying short writes.
void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  auto exit = quorbelui::discover::DiscoverTool::run(
      arguments, quorbelui::discover::DiscoverTool::generatorText(),
      [](std::string_view text) { writeAll(STDOUT_FILENO, text); },
      [](std::string_view text) { writeAll(STDERR_FILENO, text); });
  return static_cast<int>(exit);
}
