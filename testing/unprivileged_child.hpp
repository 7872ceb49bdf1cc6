#pragma once
// Runs part of a test as an unprivileged user. File permissions bind no
// superuser, so a test of what they refuse forks a child that drops root
// privileges first; as any other user the child simply runs.
//
//   handOver(folder);
//   int status = runUnprivileged([&] { return tryTheWrite() ? 1 : 0; });
//   if (status == kCannotDropPrivileges) GTEST_SKIP() << "cannot run as an unprivileged user here";
//   EXPECT_EQ(status, 0);

#include <filesystem>
#include <functional>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorbelui::testing {

inline constexpr uid_t kNobody = 65534;
inline constexpr int kCannotDropPrivileges = 77;

// Gives a folder made by a root test to the unprivileged user, so the child
// can write into it; false when that fails. Nothing to do for other users.
inline bool handOver(const std::filesystem::path& folder) {
  return ::geteuid() != 0 || ::chown(folder.c_str(), kNobody, kNobody) == 0;
}

// Runs work in a forked child, as kNobody when this process is root. The
// child reports through its exit status only, never through the test
// framework: work's result, 99 when it throws, kCannotDropPrivileges when
// it could not drop them. Gives -1 when the child did not exit.
inline int runUnprivileged(const std::function<int()>& work) {
  pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(kCannotDropPrivileges);
    int status = 1;
    try {
      status = work();
    } catch (...) {
      status = 99;
    }
    ::_exit(status);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace quorbelui::testing
