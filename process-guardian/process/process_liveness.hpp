#pragma once
// Whether a process exists, also when it belongs to another user.

#include <sys/types.h>

namespace quorbelui::guardian {

struct ProcessLiveness {
  ProcessLiveness() = delete;
  static bool isAlive(pid_t pid);
};

}  // namespace quorbelui::guardian
