#include "process-guardian/native/session_scan.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace quorbelui::guardian::native {
namespace {

constexpr std::size_t kEntriesSize = 64 * 1024;
constexpr std::size_t kStatSize = 4096;
constexpr int kSweepPauseMs = 10;

// A process id from a directory name made of digits only; 0 otherwise.
pid_t pidFromName(const char* name) {
  if (*name == '\0') return 0;
  long value = 0;
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return 0;
    value = value * 10 + (*c - '0');
    if (value > 0x7fffffff) return 0;
  }
  return static_cast<pid_t>(value);
}

// Reads a signed decimal at `*at`, skipping one leading space; false when none.
bool readNumber(const char*& at, const char* end, long& value) {
  if (at < end && *at == ' ') ++at;
  bool negative = false;
  if (at < end && *at == '-') {
    negative = true;
    ++at;
  }
  if (at >= end || *at < '0' || *at > '9') return false;
  value = 0;
  while (at < end && *at >= '0' && *at <= '9') value = value * 10 + (*at++ - '0');
  if (negative) value = -value;
  return true;
}

struct ProcessIds {
  char state;
  long group;
  long session;
};

// The state, process group and session of one process from the fields after
// the last ")" of its stat line (the command name before it may hold anything).
bool readProcessIds(int procDirectory, const char* name, const ScanBuffers& buffers, ProcessIds& ids) {
  char path[64];
  std::size_t length = 0;
  for (const char* c = name; *c != '\0' && length < sizeof path - 6; ++c) path[length++] = *c;
  for (const char* c = "/stat"; *c != '\0'; ++c) path[length++] = *c;
  path[length] = '\0';

  int fd = ::openat(procDirectory, path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t size;
  do size = ::read(fd, buffers.stat, buffers.statSize);
  while (size < 0 && errno == EINTR);
  ::close(fd);
  if (size <= 0) return false;

  const char* end = buffers.stat + size;
  const char* close = nullptr;
  for (const char* c = buffers.stat; c < end; ++c)
    if (*c == ')') close = c;
  if (close == nullptr || end - close < 3) return false;
  const char* at = close + 2;  // ") S ppid pgrp session ..."
  ids.state = *at++;
  long parent = 0;
  return readNumber(at, end, parent) && readNumber(at, end, ids.group) && readNumber(at, end, ids.session);
}

}  // namespace

int allocateScanBuffers(ScanBuffers& buffers) {
  buffers.entries = static_cast<char*>(std::malloc(kEntriesSize));
  buffers.stat = static_cast<char*>(std::malloc(kStatSize));
  if (buffers.entries == nullptr || buffers.stat == nullptr) {
    freeScanBuffers(buffers);
    return ENOMEM;
  }
  buffers.entriesSize = kEntriesSize;
  buffers.statSize = kStatSize;
  return 0;
}

void freeScanBuffers(ScanBuffers& buffers) {
  std::free(buffers.entries);
  std::free(buffers.stat);
  buffers = ScanBuffers{};
}

int scanMembers(const ScanBuffers& buffers, pid_t id, Grouping grouping, int signal) {
  int procDirectory = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (procDirectory < 0) return -1;
  int members = 0;
  for (;;) {
    long size = ::syscall(SYS_getdents64, procDirectory, buffers.entries, buffers.entriesSize);
    if (size < 0 && errno == EINTR) continue;
    if (size < 0) {
      members = -1;
      break;
    }
    if (size == 0) break;
    for (long offset = 0; offset < size;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffers.entries + offset);
      offset += entry->d_reclen;
      pid_t pid = pidFromName(entry->d_name);
      ProcessIds ids{};
      if (pid <= 0 || !readProcessIds(procDirectory, entry->d_name, buffers, ids)) continue;
      if (ids.state == 'Z' || ids.state == 'X') continue;
      if ((grouping == Grouping::session ? ids.session : ids.group) != id) continue;
      ++members;
      if (signal != 0) ::kill(pid, signal);
    }
  }
  ::close(procDirectory);
  return members;
}

int sweepMembers(const ScanBuffers& buffers, pid_t session, std::uint32_t graceMs, std::uint32_t extraMs) {
  if (session <= 0) return 0;
  const std::int64_t start = monotonicMs();
  if (start < 0) return EINVAL;
  if (scanMembers(buffers, session, Grouping::session, graceMs == 0 ? SIGKILL : SIGTERM) == 0) return 0;
  const std::int64_t limit = std::int64_t{graceMs} + extraMs;
  for (;;) {
    const std::int64_t now = monotonicMs();
    if (now < 0 || now - start >= limit) return ETIMEDOUT;
    sleepMs(kSweepPauseMs);
    int signal = now - start >= graceMs ? SIGKILL : 0;
    if (scanMembers(buffers, session, Grouping::session, signal) == 0) return 0;
  }
}

std::int64_t monotonicMs() {
  timespec now{};
  if (::clock_gettime(CLOCK_MONOTONIC, &now) != 0) return -1;
  return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

void sleepMs(int milliseconds) {
  timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  ::nanosleep(&pause, nullptr);
}

}  // namespace quorbelui::guardian::native
