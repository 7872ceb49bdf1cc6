#include "process-guardian/native/session_sweep.h"

#include <cerrno>

#include "process-guardian/native/session_scan.hpp"

namespace {
constexpr std::uint32_t kMaximumMs = 60000;
}

extern "C" int32_t qbl_session_sweep(int32_t session_id, uint32_t grace_ms, uint32_t extra_ms) {
  using namespace quorbelui::guardian::native;
  if (session_id <= 0 || grace_ms > kMaximumMs || extra_ms > kMaximumMs) return EINVAL;
  ScanBuffers buffers;
  if (int failed = allocateScanBuffers(buffers); failed != 0) return failed;
  int result = sweepMembers(buffers, session_id, grace_ms, extra_ms);
  freeScanBuffers(buffers);
  return result;
}
