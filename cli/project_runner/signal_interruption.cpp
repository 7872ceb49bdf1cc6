#include "cli/project_runner/signal_interruption.hpp"

#include <atomic>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace quorbelui::cli {
namespace {

// A handler reaches nothing but process-wide state: the write end of the
// pipe in force (-1 when none) and how many handlers are running, so that
// the pipe is closed only once no handler can still write to it.
std::atomic<int> interruptionPipe{-1};
std::atomic<int> interruptionHandlersRunning{0};

void noteInterruption(int signalNumber) {
  ++interruptionHandlersRunning;
  const int saved = errno;
  const int fd = interruptionPipe.load();
  if (fd >= 0) {
    auto number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] ssize_t ignored = ::write(fd, &number, 1);
  }
  errno = saved;
  --interruptionHandlersRunning;
}

}  // namespace

SignalInterruption::SignalInterruption() {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  previousPipe_ = interruptionPipe.exchange(pipe_[1]);
  struct sigaction note {};
  note.sa_handler = noteInterruption;
  sigemptyset(&note.sa_mask);
  note.sa_flags = SA_RESTART;
  for (int i = 0; i < kWatchedCount; ++i) {
    struct sigaction current {};
    if (::sigaction(kWatched[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    if (::sigaction(kWatched[i], &note, &previous_[i]) == 0) replaced_[i] = true;
  }
}

SignalInterruption::~SignalInterruption() {
  for (int i = 0; i < kWatchedCount; ++i)
    if (replaced_[i]) ::sigaction(kWatched[i], &previous_[i], nullptr);
  if (pipe_[0] < 0) return;
  interruptionPipe.store(previousPipe_);
  while (interruptionHandlersRunning.load() != 0) std::this_thread::yield();
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

std::optional<int> SignalInterruption::first() {
  if (first_ || pipe_[0] < 0) return first_;
  unsigned char number = 0;
  if (::read(pipe_[0], &number, 1) == 1) first_ = number;
  return first_;
}

}  // namespace quorbelui::cli
