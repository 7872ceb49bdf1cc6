#include "platform/accessibility/shell/host_lifeline.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <string>
#include <system_error>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include "platform/accessibility/session/session_state.hpp"
#include "platform/foundation/error.hpp"
#include "platform/foundation/file_lock.hpp"

namespace quorbelui::platform::accessibility::HostLifeline {
namespace {

// Far beyond any host's lifetime, and within what a timer takes.
constexpr double kLongestHostLifetime = 1e9;

void closeDescriptors(std::initializer_list<int> descriptors) {
  for (int descriptor : descriptors)
    if (descriptor >= 0) ::close(descriptor);
}

// A one-shot monotonic timer `seconds` from now; a zero value would disarm
// it, so "at once" is one nanosecond.
int startLifetimeTimer(double seconds) {
  int timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  if (timer < 0) throw std::system_error(errno, std::generic_category(), "timerfd_create");
  double clamped = std::isnan(seconds) ? 0 : std::clamp(seconds, 0.0, kLongestHostLifetime);
  itimerspec when{};
  when.it_value.tv_sec = static_cast<time_t>(clamped);
  when.it_value.tv_nsec = static_cast<long>((clamped - std::floor(clamped)) * 1e9);
  if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) when.it_value.tv_nsec = 1;
  if (::timerfd_settime(timer, 0, &when, nullptr) != 0) {
    int error = errno;
    ::close(timer);
    throw std::system_error(error, std::generic_category(), "timerfd_settime");
  }
  return timer;
}

// Signals go to the host's other threads, never to the watch.
void blockSignalsOnWatch() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

// Ends the process at once, leaving nothing of it in the bus folder: the
// session lock is taken first, so that no session write of another thread is
// cut off half done, then the process's socket is removed.
[[noreturn]] void leaveTheBusAndExit() {
  std::filesystem::path folder = busFolderPath();
  std::optional<foundation::ExclusiveFileLock> session;
  try {
    if (isTrustedFolder(folder)) session.emplace(folder / SessionFile::lockFileName, 0600);
  } catch (const Error&) {
    // Without the lock there is no session write to wait for.
  }
  ::unlink(socketPath(folder, ::getpid()).c_str());
  ::_exit(0);
}

}  // namespace

Handle::Handle(int timer, int parent, int wake, std::function<void()> action)
    : timer_(timer), parent_(parent), wake_(wake) {
  thread_ = std::thread([timer, parent, wake, action = std::move(action)] {
    blockSignalsOnWatch();
    pollfd entries[3] = {{wake, POLLIN, 0}, {timer, POLLIN, 0}, {parent, POLLIN, 0}};
    const nfds_t count = parent >= 0 ? 3 : 2;
    for (;;) {
      int ready = ::poll(entries, count, -1);
      if (ready < 0 && errno == EINTR) continue;
      if (ready > 0 && entries[0].revents == 0) action();
      return;
    }
  });
}

Handle::~Handle() {
  const std::uint64_t one = 1;
  while (::write(wake_, &one, sizeof one) < 0 && errno == EINTR) {
  }
  thread_.join();
  closeDescriptors({timer_, parent_, wake_});
}

std::optional<std::int32_t> parentPID(const EnvironmentLookup& environment) {
  std::optional<std::string> text = environment(parentVariable);
  if (!text || text->empty()) return std::nullopt;
  const char* first = text->data();
  const char* last = first + text->size();
  // from_chars takes a "-" but not a "+"; a sign alone leaves no digits.
  if (*first == '+') ++first;
  if (first == last || *first == '+') return std::nullopt;
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(first, last, value, 10);
  if (error != std::errc() || end != last) return std::nullopt;
  if (value <= 1) return std::nullopt;
  return value;
}

std::unique_ptr<Handle> install(std::optional<std::int32_t> parentPID, double lifetime, std::function<void()> action) {
  int parent = -1;
  if (parentPID) {
    parent = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(*parentPID), 0));
    // The parent is gone before the watch began: it will never be seen to exit.
    if (parent < 0 && errno == ESRCH) lifetime = 0;
  }
  int timer = -1;
  int wake = -1;
  try {
    timer = startLifetimeTimer(lifetime);
    wake = ::eventfd(0, EFD_CLOEXEC);
    if (wake < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
    return std::make_unique<Handle>(timer, parent, wake, std::move(action));
  } catch (...) {
    closeDescriptors({timer, parent, wake});
    throw;
  }
}

void arm(double lifetime) {
  static std::mutex slotLock;
  static std::unique_ptr<Handle> slot;
  std::unique_ptr<Handle> handle = install(parentPID(), lifetime, [] { leaveTheBusAndExit(); });
  std::unique_ptr<Handle> previous;
  std::lock_guard guard(slotLock);
  previous = std::exchange(slot, std::move(handle));
}

}  // namespace quorbelui::platform::accessibility::HostLifeline
