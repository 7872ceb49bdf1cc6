#include "runtime/process/server_process.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "runtime/process/unix_socket_address.hpp"

namespace quorbelui::cli {
namespace {

constexpr std::chrono::milliseconds kPoll{20};

// Neither running nor stopped: /proc no longer lists it, or lists it as a zombie.
bool hasExited(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  // The state follows the command name, which is in parentheses and may hold any character.
  const std::size_t end = line.rfind(')');
  return end != std::string::npos && end + 2 < line.size() && (line[end + 2] == 'Z' || line[end + 2] == 'X');
}

}  // namespace

std::optional<pid_t> serverProcess(const std::string& path) {
  const int fd = openUnixStreamSocket();
  if (fd < 0) return std::nullopt;
  std::optional<pid_t> pid;
  ucred peer{};
  socklen_t size = sizeof peer;
  if (connectUnixSocket(fd, path) == 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid > 0)
    pid = peer.pid;
  ::close(fd);
  return pid;
}

bool waitForProcessEnd(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!hasExited(pid)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

}  // namespace quorbelui::cli
