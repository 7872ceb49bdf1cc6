#include "cli/mcp/input_reader.hpp"

#include <cerrno>
#include <cstdint>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace quorbelui::cli {
namespace {

constexpr std::size_t kChunkBytes = std::size_t(64) << 10;

}  // namespace

InputReader::InputReader(int descriptor, std::function<void()> arrived)
    : descriptor_(descriptor), arrived_(std::move(arrived)), stopFd_(::eventfd(0, EFD_CLOEXEC)) {
  thread_ = std::thread([this] { run(); });
}

InputReader::~InputReader() {
  std::uint64_t one = 1;
  [[maybe_unused]] ssize_t written = ::write(stopFd_, &one, sizeof one);
  thread_.join();
  ::close(stopFd_);
}

std::optional<std::string> InputReader::take() {
  std::lock_guard lock(mutex_);
  if (chunks_.empty()) return std::nullopt;
  std::string chunk = std::move(chunks_.front());
  chunks_.pop_front();
  return chunk;
}

void InputReader::push(std::string chunk) {
  {
    std::lock_guard lock(mutex_);
    chunks_.push_back(std::move(chunk));
  }
  arrived_();
}

void InputReader::run() {
  std::string buffer(kChunkBytes, '\0');
  while (true) {
    pollfd fds[2] = {{descriptor_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      push({});
      return;
    }
    if (fds[1].revents) return;
    if (!fds[0].revents) continue;
    ssize_t n = ::read(descriptor_, buffer.data(), buffer.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      push({});
      return;
    }
    push(buffer.substr(0, static_cast<std::size_t>(n)));
  }
}

}  // namespace quorbelui::cli
