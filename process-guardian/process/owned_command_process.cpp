#include "process-guardian/process/owned_command_process.hpp"

#include <poll.h>
#include <signal.h>
#include <spawn.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "process-guardian/native/guardian_launch.h"
#include "process-guardian/native/process_descriptor.hpp"
#include "process-guardian/native/session_scan.hpp"
#include "process-guardian/native/session_sweep.h"

namespace quorbelui::guardian {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using Kind = OwnedCommandProcess::Ownership::Kind;

constexpr std::uint32_t kLaunchDeadlineMs = 10000;
constexpr std::uint32_t kGuardianGraceMs = 1000;
constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr double kExitAfterKillSeconds = 5;
constexpr double kGroupDrainSeconds = 2;
constexpr double kFailedLaunchGuardianGrace = 2;
constexpr std::uint32_t kSweepGraceMs = 0;
constexpr std::uint32_t kSweepExtraMs = 2000;
constexpr std::int32_t kUnobservedCode = 137;
constexpr int kSignalBase = 128;

// A launch's strings, checked and laid out as the system calls take them.
struct Command {
  std::string path;
  std::string directory;
  std::vector<std::string> arguments;    // the path first
  std::vector<std::string> environment;  // "key=value", sorted by key
  std::vector<char*> argv;
  std::vector<char*> envp;
};

bool holdsNul(const std::string& text) { return text.find('\0') != std::string::npos; }

std::vector<char*> nullTerminated(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (auto& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

Command prepare(const LaunchRequest& request) {
  if (request.executable.empty() || request.directory.empty()) throw OwnedCommandFailure::invalidLaunch();
  try {
    Command command;
    std::error_code failed;
    // Relative paths are taken from this process's working directory, before
    // the child changes to its own.
    command.path = std::filesystem::absolute(request.executable, failed).string();
    command.directory = std::filesystem::absolute(request.directory, failed).string();
    if (failed) throw OwnedCommandFailure::system(failed.value());
    command.arguments.push_back(command.path);
    command.arguments.insert(command.arguments.end(), request.arguments.begin(), request.arguments.end());
    for (const auto& [key, value] : request.environment) command.environment.push_back(key + "=" + value);
    bool refused = holdsNul(command.directory);
    for (const auto& text : command.arguments) refused = refused || holdsNul(text);
    for (const auto& text : command.environment) refused = refused || holdsNul(text);
    if (refused) throw OwnedCommandFailure::invalidLaunch();
    command.argv = nullTerminated(command.arguments);
    command.envp = nullTerminated(command.environment);
    return command;
  } catch (const std::bad_alloc&) {
    throw OwnedCommandFailure::system(ENOMEM);
  }
}

// A launch's failure, worded as the failed start of the program it names.
template <typename Launch>
auto namingProgram(const LaunchRequest& request, const Launch& launch) {
  try {
    return launch();
  } catch (const OwnedCommandFailure& failure) {
    throw failure.starting(request.executable.string());
  }
}

std::int32_t codeFromSignalInfo(const siginfo_t& info) {
  return info.si_code == CLD_EXITED ? info.si_status : kSignalBase + info.si_status;
}

std::int32_t codeFromWaitStatus(int status) {
  return WIFSIGNALED(status) ? kSignalBase + WTERMSIG(status) : WEXITSTATUS(status);
}

// Whether no live process is left in the group (members that moved to another
// group, and zombies, do not count); a failed listing answers no.
bool groupDrained(pid_t group) {
  native::ScanBuffers buffers;
  if (native::allocateScanBuffers(buffers) != 0) return false;
  int members = native::scanMembers(buffers, group, native::Grouping::processGroup, 0);
  native::freeScanBuffers(buffers);
  return members == 0;
}

// Waits for a pidfd to report the process's exit; false when the time ran out
// or the process cannot be watched.
bool exitEventWithin(pid_t pid, double seconds) {
  int pidfd = native::openProcessDescriptor(pid);
  if (pidfd < 0) return false;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(Seconds(seconds));
  bool arrived = false;
  for (;;) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd entry{pidfd, POLLIN, 0};
    int ready = ::poll(&entry, 1, left <= 0 ? 0 : left >= INT_MAX ? INT_MAX : static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    arrived = ready > 0;
    break;
  }
  ::close(pidfd);
  return arrived;
}

}  // namespace

OwnedCommandProcess::OwnedCommandProcess(pid_t processIdentifier, Ownership ownership)
    : pid_(processIdentifier), ownership_(ownership) {}

OwnedCommandProcess::~OwnedCommandProcess() {
  std::lock_guard guard(lock_);
  switch (ownership_.kind) {
    case Kind::browser: try { sweepSessionLocked();
      } catch (const std::exception&) {
      }
      try {
        awaitExitAndReapLocked();
      } catch (const std::exception&) {
      }
      break;
    case Kind::command: try { stopCommandLocked(0);
      } catch (const std::exception&) {
      }
      break;
    case Kind::guardian: try { stopGuardianLocked(0);
      } catch (const std::exception&) {
      }
      break;
  }
}

std::unique_ptr<OwnedCommandProcess> OwnedCommandProcess::spawn(const LaunchRequest& request) {
  return namingProgram(request, [&] { return spawnCommand(request); });
}

GuardianLaunch OwnedCommandProcess::launchThroughGuardian(const LaunchRequest& request) {
  return namingProgram(request, [&] { return launchGuardian(request); });
}

std::unique_ptr<OwnedCommandProcess> OwnedCommandProcess::spawnCommand(const LaunchRequest& request) {
  Command command = prepare(request);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (int failed = ::posix_spawn_file_actions_init(&actions); failed != 0) throw Failure::system(failed);
  if (int failed = ::posix_spawnattr_init(&attributes); failed != 0) {
    ::posix_spawn_file_actions_destroy(&actions);
    throw Failure::system(failed);
  }
  sigset_t defaults, none;
  ::sigemptyset(&defaults);
  for (int signal : {SIGTERM, SIGINT, SIGPIPE}) ::sigaddset(&defaults, signal);
  ::sigemptyset(&none);
  const std::optional<std::int32_t> standard[3] = {request.standardInput, request.standardOutput,
                                                   request.standardError};
  int failed = ::posix_spawn_file_actions_addchdir_np(&actions, command.directory.c_str());
  for (int i = 0; i < 3 && failed == 0; ++i)
    failed = standard[i] ? ::posix_spawn_file_actions_adddup2(&actions, *standard[i], i)
                         : ::posix_spawn_file_actions_addopen(&actions, i, "/dev/null", O_RDWR, 0);
  if (failed == 0) failed = ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (failed == 0)
    failed =
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  if (failed == 0) failed = ::posix_spawnattr_setpgroup(&attributes, 0);
  if (failed == 0) failed = ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  if (failed == 0) failed = ::posix_spawnattr_setsigmask(&attributes, &none);
  pid_t pid = -1;
  if (failed == 0)
    failed = ::posix_spawn(&pid, command.path.c_str(), &actions, &attributes, command.argv.data(), command.envp.data());
  ::posix_spawnattr_destroy(&attributes);
  ::posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw Failure::system(failed);
  return std::make_unique<OwnedCommandProcess>(pid, Ownership::command());
}

GuardianLaunch OwnedCommandProcess::launchGuardian(const LaunchRequest& request) {
  const std::optional<std::int32_t> standard[3] = {request.standardInput, request.standardOutput,
                                                   request.standardError};
  std::int32_t descriptors[3];
  for (int i = 0; i < 3; ++i) {
    if (standard[i] && *standard[i] < 0) throw Failure::invalidLaunch();
    descriptors[i] = standard[i].value_or(-1);
  }
  Command command = prepare(request);
  qbl_guardian_result result;
  int launched =
      qbl_guardian_launch(command.path.c_str(), command.argv.data(), command.envp.data(), command.directory.c_str(),
                          descriptors, kLaunchDeadlineMs, kGuardianGraceMs, &result);
  if (launched != 0) throw Failure::system(launched);
  if (result.guardian_pid <= 0 || result.lifeline_fd < 0) throw Failure::invalidLaunch();

  GuardianLaunch launch;
  launch.guardian =
      std::make_unique<OwnedCommandProcess>(result.guardian_pid, Ownership::guardian(result.guardian_ready != 0));
  if (result.guardian_ready != 0 && result.error == 0 && result.child_pid > 0) {
    launch.target = std::make_unique<OwnedCommandProcess>(result.child_pid, Ownership::browser());
    launch.lifeline = result.lifeline_fd;
    return launch;
  }
  // The guardian sweeps and exits once its lifeline is closed.
  ::close(result.lifeline_fd);
  launch.guardian->stopGuardian(kFailedLaunchGuardianGrace);
  if (result.child_pid > 0) {
    OwnedCommandProcess target(result.child_pid, Ownership::browser());
    target.sweepSession();
    target.awaitExitAndReap();
  }
  throw Failure::system(result.error != 0 ? result.error : EPROTO);
}

std::optional<std::int32_t> OwnedCommandProcess::status() { return peekExit(false, false); }

bool OwnedCommandProcess::waitForExitEvent(double timeout) {
  if (!(timeout >= 0) || std::isinf(timeout)) return false;
  return waitForExit(timeout);
}

std::int32_t OwnedCommandProcess::stop(double grace) {
  std::lock_guard guard(lock_);
  return stopCommandLocked(grace);
}

std::optional<std::int32_t> OwnedCommandProcess::peekExit(bool force, bool blocking) {
  std::lock_guard guard(lock_);
  return peekExitLocked(force, blocking);
}

bool OwnedCommandProcess::waitForExit(double timeout) {
  std::lock_guard guard(lock_);
  return waitForExitLocked(timeout);
}

void OwnedCommandProcess::terminate() {
  std::lock_guard guard(lock_);
  terminateLocked();
}

void OwnedCommandProcess::sweepSession() {
  std::lock_guard guard(lock_);
  sweepSessionLocked();
}

void OwnedCommandProcess::awaitExitAndReap() {
  std::lock_guard guard(lock_);
  awaitExitAndReapLocked();
}

void OwnedCommandProcess::stopGuardian(double grace) {
  std::lock_guard guard(lock_);
  stopGuardianLocked(grace);
}

std::optional<std::int32_t> OwnedCommandProcess::peekExitLocked(bool force, bool blocking) {
  if (state_.reaped) return state_.exitCode;
  if (state_.exitCode && !force) return state_.exitCode;
  siginfo_t info{};
  int result;
  do result = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT | (blocking ? 0 : WNOHANG));
  while (result < 0 && errno == EINTR);
  if (result < 0) {
    const int failed = errno;
    if (failed == ECHILD) {
      state_.reaped = true;
      state_.retentionFailure = ECHILD;
    }
    throw Failure::system(failed);
  }
  if (info.si_pid != pid_) return std::nullopt;
  state_.exitCode = codeFromSignalInfo(info);
  return state_.exitCode;
}

bool OwnedCommandProcess::waitForExitLocked(double timeout) {
  try {
    if (peekExitLocked(false, false)) return true;
  } catch (const Failure&) {
  }
  if (state_.reaped || !(timeout > 0)) return false;
  const bool arrived = exitEventWithin(pid_, timeout);
  try {
    if (peekExitLocked(false, false)) return true;
    return arrived && peekExitLocked(false, true).has_value();
  } catch (const Failure&) {
    return false;
  }
}

bool OwnedCommandProcess::waitUntilExitLocked(double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(Seconds(seconds));
  while (Clock::now() < deadline) {
    if (state_.exitCode) return true;
    if (!state_.reaped && peekExitLocked(true, false)) return true;
    // Wakes as soon as the process ends, else after the poll interval.
    exitEventWithin(pid_, std::chrono::duration<double>(kPollInterval).count());
  }
  return peekExitLocked(false, false).has_value();
}

std::int32_t OwnedCommandProcess::stopCommandLocked(double grace) {
  if (state_.reaped) return state_.exitCode.value_or(kUnobservedCode);
  auto observed = peekExitLocked(false, false);
  signalGroupLocked(SIGTERM);
  if (!observed && grace > 0 && std::isfinite(grace)) {
    waitForExitLocked(grace);
    observed = peekExitLocked(false, false);
  }
  signalGroupLocked(SIGKILL);
  // The exit is awaited for a bounded time, so a process stuck in the kernel
  // cannot hang the caller; the reap then never blocks.
  if (!waitUntilExitLocked(kExitAfterKillSeconds)) throw Failure::guardianCleanupTimeout();
  int status = 0;
  pid_t waited;
  do waited = ::waitpid(pid_, &status, WNOHANG);
  while (waited < 0 && errno == EINTR);
  const int failed = errno;
  state_.reaped = true;
  if (waited != pid_) throw Failure::system(waited == 0 ? EBUSY : failed);
  state_.exitCode = observed ? *observed : codeFromWaitStatus(status);
  return *state_.exitCode;
}

void OwnedCommandProcess::signalGroupLocked(int signal) {
  if (state_.reaped) return;
  if (::kill(-pid_, signal) == 0 || errno == ESRCH) return;
  const int failed = errno;
  if (failed == EPERM && groupDrained(pid_)) return;
  throw Failure::system(failed);
}

void OwnedCommandProcess::reapLocked() {
  int status = 0;
  pid_t waited;
  do waited = ::waitpid(pid_, &status, WNOHANG);
  while (waited < 0 && errno == EINTR);
  if (waited == pid_) {
    state_.reaped = true;
    if (!state_.exitCode) state_.exitCode = codeFromWaitStatus(status);
    return;
  }
  throw Failure::system(waited == 0 ? EBUSY : errno);
}

bool OwnedCommandProcess::enterLocked(Ownership::Kind kind) const {
  if (state_.retentionFailure) throw Failure::system(*state_.retentionFailure);
  if (state_.reaped) return false;
  if (ownership_.kind != kind) throw Failure::invalidLaunch();
  return true;
}

void OwnedCommandProcess::terminateLocked() {
  if (!enterLocked(Kind::browser) || peekExitLocked(true, false)) return;
  if (::kill(pid_, SIGTERM) == 0) return;
  const int failed = errno;
  if ((failed == EPERM || failed == ESRCH) && peekExitLocked(true, false)) return;
  throw Failure::system(failed);
}

void OwnedCommandProcess::sweepSessionLocked() {
  if (!enterLocked(Kind::browser)) return;
  peekExitLocked(true, false);
  const int swept = qbl_session_sweep(pid_, kSweepGraceMs, kSweepExtraMs);
  if (swept == ETIMEDOUT) throw Failure::guardianCleanupTimeout();
  if (swept != 0) throw Failure::system(swept);
}

void OwnedCommandProcess::awaitExitAndReapLocked() {
  if (!enterLocked(Kind::browser)) return;
  peekExitLocked(true, false);
  if (!waitUntilExitLocked(kExitAfterKillSeconds)) throw Failure::guardianCleanupTimeout();
  reapLocked();
}

void OwnedCommandProcess::stopGuardianLocked(double grace) {
  if (!enterLocked(Kind::guardian)) return;
  peekExitLocked(true, false);
  if (grace > 0) waitUntilExitLocked(grace);
  if (!state_.reaped) peekExitLocked(true, false);
  if (ownership_.groupReady) {
    signalGroupLocked(SIGKILL);
  } else if (::kill(pid_, SIGKILL) != 0 && errno != ESRCH) {
    throw Failure::system(errno);
  }
  if (!waitUntilExitLocked(kExitAfterKillSeconds)) throw Failure::guardianCleanupTimeout();
  if (ownership_.groupReady) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(Seconds(kGroupDrainSeconds));
    // Killed members are usually gone within a millisecond: the pause starts
    // there and doubles up to the poll interval.
    auto pause = std::chrono::milliseconds(1);
    while (!groupDrained(pid_)) {
      if (Clock::now() >= deadline) throw Failure::guardianCleanupTimeout();
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::duration_cast<std::chrono::milliseconds>(kPollInterval));
    }
  }
  reapLocked();
}

}  // namespace quorbelui::guardian
