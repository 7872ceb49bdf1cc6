#include "project/runner/signal_interruption.hpp"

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

SignalInterruption::SignalInterruption(std::vector<int> watched)
    : watched_(std::move(watched)), previous_(watched_.size()), replaced_(watched_.size(), false) {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  previousPipe_ = interruptionPipe.exchange(pipe_[1]);
  struct sigaction note {};
  note.sa_handler = noteInterruption;
  sigemptyset(&note.sa_mask);
  note.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < watched_.size(); ++i) {
    struct sigaction current {};
    if (::sigaction(watched_[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    if (::sigaction(watched_[i], &note, &previous_[i]) == 0) replaced_[i] = true;
  }
}

SignalInterruption::~SignalInterruption() {
  for (std::size_t i = 0; i < watched_.size(); ++i)
    if (replaced_[i]) ::sigaction(watched_[i], &previous_[i], nullptr);
  if (pipe_[0] < 0) return;
  interruptionPipe.store(previousPipe_);
  while (interruptionHandlersRunning.load() != 0) std::this_thread::yield();
  // An installation this one nests in hears of the signal too.
  if (first() && previousPipe_ >= 0) {
    auto number = static_cast<unsigned char>(*first_);
    [[maybe_unused]] ssize_t ignored = ::write(previousPipe_, &number, 1);
  }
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
