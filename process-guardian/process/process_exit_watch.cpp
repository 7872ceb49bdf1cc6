#include "process-guardian/process/process_exit_watch.hpp"

#include <poll.h>
#include <sys/eventfd.h>

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "process-guardian/native/process_descriptor.hpp"

namespace quorbelui::guardian {

ProcessExitWatch::ProcessExitWatch(pid_t pid, std::function<void()> onExit) {
  pidfd_ = native::openProcessDescriptor(pid);
  if (pidfd_ < 0) {
    if (errno == ESRCH) onExit();
    return;
  }
  wake_ = ::eventfd(0, EFD_CLOEXEC);
  if (wake_ < 0) {
    cancel();
    return;
  }
  try {
    thread_ = std::thread([pidfd = pidfd_, wake = wake_, onExit = std::move(onExit)] {
      pollfd entries[2] = {{pidfd, POLLIN, 0}, {wake, POLLIN, 0}};
      for (;;) {
        int ready = ::poll(entries, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready > 0 && entries[1].revents == 0) onExit();
        return;
      }
    });
  } catch (const std::system_error&) {
    // Without a thread there is no watch; observing the exit still acts.
    cancel();
  }
}

void ProcessExitWatch::cancel() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    while (::write(wake_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  if (pidfd_ >= 0) ::close(pidfd_);
  if (wake_ >= 0) ::close(wake_);
  pidfd_ = wake_ = -1;
}

}  // namespace quorbelui::guardian
