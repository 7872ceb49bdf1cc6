#include "process-guardian/process/process_liveness.hpp"

#include <signal.h>

#include <cerrno>

namespace quorbelui::guardian {

bool ProcessLiveness::isAlive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace quorbelui::guardian
