#pragma once
// Test support for the system-access denial: whether bubblewrap can make its
// namespaces here, and a loopback listener a denied child must not reach.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "runtime/process/bounded_command.hpp"
#include "runtime/sandbox/system_access_denial.hpp"

namespace quorbelui::cli::testing {

// Why the sandbox cannot be tried here, or nothing when it can.
inline std::optional<std::string> sandboxUnavailable() {
  const std::string tool(SystemAccessDenial::kSandboxTool);
  if (::access(tool.c_str(), X_OK) != 0) return tool + " is not installed";
  BoundedCommand::Result probe = BoundedCommand::run(
      {tool, {"--unshare-all", "--ro-bind", "/", "/", "/bin/true"}, "/", {}, 30, 65536, true, std::nullopt});
  if (probe.code != 0) return "bubblewrap cannot make namespaces here: " + probe.error;
  return std::nullopt;
}

// A TCP listener on the loopback interface; port 0 when none could be made.
class LoopbackListener {
 public:
  LoopbackListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(fd_, 4) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      port_ = ntohs(address.sin_port);
  }
  ~LoopbackListener() { ::close(fd_); }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace quorbelui::cli::testing
