#include "platform/foundation/bus_error_exit.hpp"

#include <atomic>
#include <utility>

#include <unistd.h>

namespace quorbelui::foundation {
namespace {

// The guard a bus error ends the process by. A signal handler reaches its
// state only through a pointer set before the reading starts.
std::atomic<const char*> activeLine{nullptr};
std::atomic<std::size_t> activeLength{0};
std::atomic<int> activeExitCode{0};

void endWithTheLine(int) {
  const char* line = activeLine.load();
  std::size_t length = activeLength.load();
  while (length > 0) {
    ssize_t written = ::write(STDERR_FILENO, line, length);
    if (written <= 0) break;
    line += written;
    length -= static_cast<std::size_t>(written);
  }
  ::_exit(activeExitCode.load());
}

}  // namespace

BusErrorExit::BusErrorExit(std::string line, int exitCode) : line_(std::move(line)), exitCode_(exitCode) {
  activeLine.store(line_.data());
  activeLength.store(line_.size());
  activeExitCode.store(exitCode_);
  struct sigaction action {};
  action.sa_handler = endWithTheLine;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, &previous_);
}

BusErrorExit::~BusErrorExit() {
  ::sigaction(SIGBUS, &previous_, nullptr);
  activeLine.store(nullptr);
  activeLength.store(0);
}

}  // namespace quorbelui::foundation
