#include "witness/scripting/pipe_drain.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace quorbelui::witness {

PipeDrain::PipeDrain(int fd, std::size_t keptBytes)
    : fd_(fd), keptBytes_(keptBytes), thread_([this](std::stop_token stop) { drain(stop); }) {}

PipeDrain::~PipeDrain() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
  ::close(fd_);
}

void PipeDrain::drain(std::stop_token stop) {
  char chunk[16384];
  while (!stop.stop_requested()) {
    pollfd readable{fd_, POLLIN, 0};
    int ready = ::poll(&readable, 1, static_cast<int>(pollInterval.count()));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    ssize_t count = ::read(fd_, chunk, sizeof chunk);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) break;
    std::lock_guard guard(lock_);
    if (kept_.size() < keptBytes_)
      kept_.append(chunk, std::min(static_cast<std::size_t>(count), keptBytes_ - kept_.size()));
  }
  std::lock_guard guard(lock_);
  atEnd_ = true;
  ended_.notify_all();
}

bool PipeDrain::waitUntil(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock guard(lock_);
  return ended_.wait_until(guard, deadline, [this] { return atEnd_; });
}

std::string PipeDrain::kept() {
  std::lock_guard guard(lock_);
  return kept_;
}

}  // namespace quorbelui::witness
