#pragma once
// The process behind a Unix-domain socket server, and waiting for it to end:
// a server told to stop by removing its socket file still closes what it owns
// (browser sessions, their profile locks) before it exits.
//
//   std::optional<pid_t> server = serverProcess(path);
//   std::filesystem::remove(path);
//   if (server) waitForProcessEnd(*server, std::chrono::seconds(45));

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace quorbelui::cli {

// The pid of the process listening on the path, from the credentials of one
// connection, closed at once; nullopt when nothing accepts or the kernel
// does not say.
std::optional<pid_t> serverProcess(const std::string& path);

// Waits until the process has exited (gone, or a zombie whose descriptors and
// locks the kernel has already released), at most `limit`; true when it has.
bool waitForProcessEnd(pid_t pid, std::chrono::milliseconds limit);

}  // namespace quorbelui::cli
