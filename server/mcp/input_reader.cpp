#include "server/mcp/input_reader.hpp"

#include <cerrno>
#include <cstdint>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace quorbelui::cli {
namespace {

constexpr std::size_t kInputReaderChunkBytes = std::size_t(64) << 10;

void notify(int eventFd) {
  std::uint64_t one = 1;
  while (::write(eventFd, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

// Waits until the descriptor is readable or the stop is signalled; false for the stop.
bool awaitReadable(int descriptor, int stopFd) {
  for (;;) {
    pollfd fds[2] = {{descriptor, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return true;  // the read that follows reports the failure
    }
    if (fds[1].revents) return false;
    if (fds[0].revents) return true;
  }
}

}  // namespace

InputReader::InputReader(int descriptor, std::function<void()> arrived)
    : descriptor_(descriptor),
      arrived_(std::move(arrived)),
      wantFd_(::eventfd(0, EFD_CLOEXEC)),
      stopFd_(::eventfd(0, EFD_CLOEXEC)) {
  thread_ = std::thread([this] { run(); });
}

InputReader::~InputReader() {
  notify(stopFd_);
  thread_.join();
  ::close(wantFd_);
  ::close(stopFd_);
}

void InputReader::readNext() { notify(wantFd_); }

std::optional<std::string> InputReader::take() {
  std::lock_guard lock(mutex_);
  std::optional<std::string> chunk = std::move(chunk_);
  chunk_.reset();
  return chunk;
}

void InputReader::hand(std::string chunk) {
  {
    std::lock_guard lock(mutex_);
    chunk_ = std::move(chunk);
  }
  arrived_();
}

void InputReader::run() {
  std::string buffer(kInputReaderChunkBytes, '\0');
  while (true) {
    if (!awaitReadable(wantFd_, stopFd_)) return;
    std::uint64_t asked = 0;
    if (::read(wantFd_, &asked, sizeof asked) < 0) continue;
    ssize_t n = -1;
    do {
      if (!awaitReadable(descriptor_, stopFd_)) return;
      n = ::read(descriptor_, buffer.data(), buffer.size());
    } while (n < 0 && (errno == EINTR || errno == EAGAIN));
    if (n <= 0) {
      hand({});
      return;
    }
    hand(buffer.substr(0, static_cast<std::size_t>(n)));
  }
}

}  // namespace quorbelui::cli
