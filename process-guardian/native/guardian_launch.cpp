#include "process-guardian/native/guardian_launch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "process-guardian/native/session_scan.hpp"

namespace {

using namespace quorbelui::guardian::native;

constexpr uint32_t kMaximumTimeoutMs = 10000;
constexpr uint32_t kMaximumGraceMs = 5000;
constexpr uint32_t kGuardianExtraMs = 5000;
constexpr uint32_t kHandOffSweepMs = 2000;
constexpr int kRetryPauseMs = 20;
constexpr int kWatchPauseMs = 20;
constexpr unsigned kDescriptorCeiling = 1u << 20;

// Everything the launch opens or allocates before the fork; the guardian uses
// nothing else.
struct Launch {
  int stdio[3] = {-1, -1, -1};  // the caller's descriptors, duplicated to 3 or above
  int lifeline[2] = {-1, -1};   // [0] the guardian's end, [1] the owner's
  int ready[2] = {-1, -1};      // [0] read by the owner, [1] written by the guardian
  unsigned tableSize = 0;       // how far to close descriptors when close_range fails
  ScanBuffers buffers;
};

void closeDescriptor(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

void release(Launch& launch) {
  for (int& fd : launch.stdio) closeDescriptor(fd);
  for (int& fd : launch.lifeline) closeDescriptor(fd);
  for (int& fd : launch.ready) closeDescriptor(fd);
  freeScanBuffers(launch.buffers);
}

// Moves a descriptor that came out as 0, 1 or 2 to 3 or above, close-on-exec.
int lift(int& fd) {
  if (fd > 2) return 0;
  int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (moved < 0) return errno;
  ::close(fd);
  fd = moved;
  return 0;
}

int duplicateStandardDescriptors(const int32_t stdio[3], Launch& launch) {
  for (int i = 0; i < 3; ++i)
    if (stdio[i] < -1) return EBADF;
  for (int i = 0; i < 3; ++i) {
    if (stdio[i] == -1) continue;
    if (::fcntl(stdio[i], F_GETFD) < 0) return errno;
    launch.stdio[i] = ::fcntl(stdio[i], F_DUPFD_CLOEXEC, 3);
    if (launch.stdio[i] < 0) return errno;
  }
  return 0;
}

// The lifeline is a stream socket so that the owner's writes can refuse SIGPIPE
// per call (MSG_NOSIGNAL); the ready channel is a plain pipe.
int makeChannels(Launch& launch) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, launch.lifeline) != 0) return errno;
  if (::pipe2(launch.ready, O_CLOEXEC) != 0) return errno;
  for (int* fd : {&launch.lifeline[0], &launch.lifeline[1], &launch.ready[0], &launch.ready[1]})
    if (int failed = lift(*fd); failed != 0) return failed;
  return 0;
}

int sizeDescriptorTable(Launch& launch) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return errno;
  launch.tableSize = limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > kDescriptorCeiling
                         ? kDescriptorCeiling
                         : static_cast<unsigned>(limit.rlim_cur);
  return 0;
}

// ---- The guardian, after the fork: system calls on prepared memory only. ----

struct Watch {
  int lifeline;
  pid_t owner;
  pid_t target = 0;
  unsigned char targetBytes[4] = {};
  int received = 0;
};

// Whether the owner is still there: the lifeline has not ended and the guardian
// was not handed to another parent. Reads the target's id as it arrives.
bool ownerPresent(Watch& watch) {
  for (;;) {
    const bool sameParent = ::getppid() == watch.owner;
    pollfd entry{watch.lifeline, POLLIN, 0};
    int ready = ::poll(&entry, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return false;
    if (ready == 0) return sameParent;
    unsigned char discard;
    unsigned char* into = watch.received < 4 ? watch.targetBytes + watch.received : &discard;
    ssize_t size = ::read(watch.lifeline, into, watch.received < 4 ? 4 - watch.received : 1);
    if (size < 0 && errno == EINTR) continue;
    if (size <= 0) return false;
    if (watch.received < 4) {
      watch.received += static_cast<int>(size);
      if (watch.received == 4) std::memcpy(&watch.target, watch.targetBytes, 4);
    }
  }
}

void closeAllExcept(int keepLow, int keepHigh, unsigned tableSize) {
  if (keepLow > keepHigh) std::swap(keepLow, keepHigh);
  const unsigned low = static_cast<unsigned>(keepLow), high = static_cast<unsigned>(keepHigh);
  bool closed = (low == 0 || ::close_range(0, low - 1, 0) == 0) &&
                (high == low + 1 || ::close_range(low + 1, high - 1, 0) == 0) && ::close_range(high + 1, ~0u, 0) == 0;
  if (closed) return;
  for (unsigned fd = 0; fd < tableSize; ++fd)
    if (fd != low && fd != high) ::close(static_cast<int>(fd));
}

[[noreturn]] void sweepAndExit(const Launch& launch, pid_t target, uint32_t graceMs) {
  int swept = sweepMembers(launch.buffers, target, graceMs, kGuardianExtraMs);
  ::_exit(swept == 0 ? QBL_GUARDIAN_SWEPT : QBL_GUARDIAN_INCOMPLETE);
}

[[noreturn]] void guardianBody(Launch& launch, pid_t owner, uint32_t graceMs) {
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  for (int signal = 1; signal < 32; ++signal)
    if (signal != SIGKILL && signal != SIGSTOP) ::sigaction(signal, &defaults, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (int signal : {SIGTERM, SIGINT, SIGPIPE}) ::sigaction(signal, &ignore, nullptr);

  if (::setpgid(0, 0) != 0) ::_exit(QBL_GUARDIAN_NO_GROUP);
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);

  // Holding none of the owner's descriptors lets a pipe given to the target
  // reach end of file when the target ends.
  closeAllExcept(launch.lifeline[0], launch.ready[1], launch.tableSize);

  Watch watch{launch.lifeline[0], owner};
  if (!ownerPresent(watch)) ::_exit(QBL_GUARDIAN_SWEPT);

  int32_t message[2] = {0, static_cast<int32_t>(::getpid())};
  ssize_t written;
  do written = ::write(launch.ready[1], message, sizeof message);
  while (written < 0 && errno == EINTR);
  if (written != static_cast<ssize_t>(sizeof message)) {
    ownerPresent(watch);
    sweepAndExit(launch, watch.target, graceMs);
  }
  ::close(launch.ready[1]);

  while (ownerPresent(watch)) {
    pollfd entry{watch.lifeline, POLLIN, 0};
    ::poll(&entry, 1, kWatchPauseMs);
  }
  sweepAndExit(launch, watch.target, graceMs);
}

// ---- The owner, after the fork. ----

// Forks with every signal blocked, so that the guardian starts with none
// delivered until it has reset the handlers. Returns the fork's failure; a
// failure to restore the owner's mask afterwards goes to `maskFailure`.
int forkGuardian(Launch& launch, int64_t deadline, uint32_t graceMs, pid_t& guardian, int& maskFailure) {
  sigset_t all, previous;
  ::sigfillset(&all);
  if (int failed = ::pthread_sigmask(SIG_SETMASK, &all, &previous); failed != 0) return failed;
  const pid_t owner = ::getpid();
  for (;;) {
    guardian = ::fork();
    if (guardian == 0) guardianBody(launch, owner, graceMs);
    if (guardian > 0) break;
    int failed = errno;
    if (failed != EAGAIN || monotonicMs() >= deadline) {
      ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
      return failed;
    }
    sleepMs(kRetryPauseMs);
  }
  maskFailure = ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return 0;
}

int awaitReady(const Launch& launch, int64_t deadline, pid_t guardian) {
  int32_t message[2] = {-1, -1};
  auto* bytes = reinterpret_cast<unsigned char*>(message);
  std::size_t received = 0;
  while (received < sizeof message) {
    const int64_t now = monotonicMs();
    if (now < 0 || now >= deadline) return ETIMEDOUT;
    pollfd entry{launch.ready[0], POLLIN, 0};
    int ready = ::poll(&entry, 1, static_cast<int>(deadline - now));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return errno;
    if (ready == 0) return ETIMEDOUT;
    ssize_t size = ::read(launch.ready[0], bytes + received, sizeof message - received);
    if (size < 0 && errno == EINTR) continue;
    if (size <= 0) return EPIPE;
    received += static_cast<std::size_t>(size);
  }
  if (message[0] != 0 || message[1] != guardian || ::getpgid(guardian) != guardian) return EPROTO;
  return 0;
}

int spawnTarget(const Launch& launch, const char* path, char* const argv[], char* const envp[], const char* directory,
                int64_t deadline, pid_t& target) {
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t actions;
  if (int failed = ::posix_spawnattr_init(&attributes); failed != 0) return failed;
  if (int failed = ::posix_spawn_file_actions_init(&actions); failed != 0) {
    ::posix_spawnattr_destroy(&attributes);
    return failed;
  }
  sigset_t all, none;
  ::sigfillset(&all);
  ::sigemptyset(&none);
  int failed =
      ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  if (failed == 0) failed = ::posix_spawnattr_setsigdefault(&attributes, &all);
  if (failed == 0) failed = ::posix_spawnattr_setsigmask(&attributes, &none);
  if (failed == 0) failed = ::posix_spawn_file_actions_addchdir_np(&actions, directory);
  for (int i = 0; i < 3 && failed == 0; ++i)
    failed = launch.stdio[i] >= 0 ? ::posix_spawn_file_actions_adddup2(&actions, launch.stdio[i], i)
                                  : ::posix_spawn_file_actions_addopen(&actions, i, "/dev/null", O_RDWR, 0);
  if (failed == 0) failed = ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  while (failed == 0) {
    pid_t pid = -1;
    failed = ::posix_spawn(&pid, path, &actions, &attributes, argv, envp);
    if (failed == 0) target = pid;
    if (failed != EAGAIN || monotonicMs() >= deadline) break;
    sleepMs(kRetryPauseMs);
    failed = 0;
  }
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attributes);
  return failed;
}

// Tells the guardian which session to sweep; on failure sweeps it at once.
int handOff(const Launch& launch, int lifeline, pid_t target) {
  const int32_t message = target;
  ssize_t written;
  do written = ::send(lifeline, &message, sizeof message, MSG_NOSIGNAL);
  while (written < 0 && errno == EINTR);
  int failed = written < 0 ? errno : written != static_cast<ssize_t>(sizeof message) ? EPIPE : 0;
  if (failed != 0) sweepMembers(launch.buffers, target, 0, kHandOffSweepMs);
  return failed;
}

}  // namespace

extern "C" int32_t qbl_guardian_launch(const char* path, char* const argv[], char* const envp[], const char* directory,
                                       const int32_t stdio_fds[3], uint32_t timeout_ms, uint32_t grace_ms,
                                       qbl_guardian_result* result) {
  if (result != nullptr) *result = qbl_guardian_result{-1, -1, -1, 0, 0};
  if (path == nullptr || argv == nullptr || envp == nullptr || directory == nullptr || stdio_fds == nullptr ||
      result == nullptr || timeout_ms == 0 || timeout_ms > kMaximumTimeoutMs || grace_ms > kMaximumGraceMs)
    return EINVAL;

  Launch launch;
  int failed = duplicateStandardDescriptors(stdio_fds, launch);
  if (failed == 0) failed = makeChannels(launch);
  if (failed == 0) failed = allocateScanBuffers(launch.buffers);
  if (failed == 0) failed = sizeDescriptorTable(launch);
  const int64_t start = monotonicMs();
  if (failed == 0 && start < 0) failed = errno;
  pid_t guardian = -1;
  int error = 0;
  if (failed == 0) failed = forkGuardian(launch, start + timeout_ms, grace_ms, guardian, error);
  if (failed != 0) {
    release(launch);
    return failed;
  }

  // The guardian exists: from here on the lifeline belongs to the caller.
  closeDescriptor(launch.lifeline[0]);
  closeDescriptor(launch.ready[1]);
  result->guardian_pid = guardian;
  result->lifeline_fd = launch.lifeline[1];
  launch.lifeline[1] = -1;
  const int64_t deadline = start + timeout_ms;
  if (error == 0) error = awaitReady(launch, deadline, guardian);
  if (error == 0) {
    result->guardian_ready = 1;
    pid_t target = -1;
    error = spawnTarget(launch, path, argv, envp, directory, deadline, target);
    if (error == 0) {
      result->child_pid = target;
      error = handOff(launch, result->lifeline_fd, target);
    }
  }
  result->error = error;
  release(launch);
  return 0;
}
