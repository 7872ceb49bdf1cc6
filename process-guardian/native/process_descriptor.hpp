#pragma once
// A pidfd: a descriptor that becomes readable when its process exits. Opened
// through the system call, since this C library's declaration lacks C linkage
// for C++ callers.

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace quorbelui::guardian::native {

// A close-on-exec pidfd for the process, or -1 with errno set.
inline int openProcessDescriptor(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

}  // namespace quorbelui::guardian::native
