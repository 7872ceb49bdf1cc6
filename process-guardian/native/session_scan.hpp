#pragma once
// Finding, signalling and sweeping the live members of a session or process
// group by reading /proc. Every buffer is allocated beforehand, so the scan and
// the sweep are safe in a process forked from a threaded one: system calls only,
// no allocation, no formatted output. Zombies are not members.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace quorbelui::guardian::native {

struct ScanBuffers {
  char* entries = nullptr;  // directory entries of /proc
  std::size_t entriesSize = 0;
  char* stat = nullptr;  // one /proc/<pid>/stat
  std::size_t statSize = 0;
};

// 0, or ENOMEM with nothing allocated.
int allocateScanBuffers(ScanBuffers& buffers);
void freeScanBuffers(ScanBuffers& buffers);

enum class Grouping { session, processGroup };

// The number of live processes whose session (or process group) id is `id`,
// each sent `signal` unless it is 0 (a failed signal is ignored); -1 when /proc
// could not be listed, which callers count as members remaining.
int scanMembers(const ScanBuffers& buffers, pid_t id, Grouping grouping, int signal);

// SIGTERM (SIGKILL when grace is 0) to every member of the session, SIGKILL to
// those left once grace passed, polling every 10 ms: 0 once none remains,
// ETIMEDOUT when some remain after grace + extra or the clock fails, EINVAL
// when the clock fails at the start. A session id of 0 or less is empty.
int sweepMembers(const ScanBuffers& buffers, pid_t session, std::uint32_t graceMs, std::uint32_t extraMs);

// Milliseconds of the monotonic clock, -1 when it cannot be read.
std::int64_t monotonicMs();
void sleepMs(int milliseconds);

}  // namespace quorbelui::guardian::native
