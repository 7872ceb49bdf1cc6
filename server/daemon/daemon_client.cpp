#include "server/daemon/daemon_client.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/process/liveness_probe.hpp"
#include "server/daemon/quorbel_daemon.hpp"
#include "runtime/process/unix_socket_address.hpp"

extern char** environ;

namespace quorbelui::cli {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kUnavailable = "daemon unavailable: ";
constexpr const char* kInvalidPath = "socket path is invalid or too long";
constexpr const char* kSocketCreation = "socket creation failed";
constexpr const char* kTimeoutConfiguration = "cannot configure timeout";
constexpr const char* kCannotConnect = "cannot connect to socket";
constexpr const char* kAnotherUser = "the socket is served by another user";
constexpr const char* kWriteFailed = "request write failed";
constexpr const char* kNoReply = "reply missing or timed out";
constexpr const char* kReplyTooLong = "reply exceeds 64 MiB";
constexpr const char* kStartupTimedOut = "server startup timed out";
constexpr const char* kExitedDuringStartup = "the server exited during startup";

constexpr std::size_t kReadChunk = 16384;
constexpr auto kLivenessPoll = std::chrono::milliseconds(50);
constexpr auto kTerminationGrace = std::chrono::seconds(1);
constexpr std::string_view kStockVariable = "QUORBELUI_STOCK_DAEMON";
constexpr const char* kDaemonClientNullDevice = "/dev/null";

// Closes the descriptor on every path out.
struct OwnedSocket {
  int fd;
  ~OwnedSocket() { ::close(fd); }
};

void sendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw DaemonClientFailure(kWriteFailed);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The bytes before the first line feed.
std::string readLine(int fd, std::size_t maximumBytes) {
  std::string reply;
  std::vector<char> chunk(kReadChunk);
  std::size_t scanned = 0;
  for (;;) {
    ssize_t count = ::read(fd, chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) throw DaemonClientFailure(kNoReply);
    reply.append(chunk.data(), static_cast<std::size_t>(count));
    std::size_t newline = reply.find('\n', scanned);
    if (newline != std::string::npos) {
      reply.resize(newline);
      return reply;
    }
    scanned = reply.size();
    if (reply.size() > maximumBytes) throw DaemonClientFailure(kReplyTooLong);
  }
}

// The caller's environment with the stock variable set to "1".
std::vector<std::string> stockEnvironment() {
  std::vector<std::string> variables;
  std::string prefix = std::string(kStockVariable) + "=";
  for (char** entry = environ; *entry != nullptr; ++entry)
    if (!std::string_view(*entry).starts_with(prefix)) variables.emplace_back(*entry);
  variables.push_back(prefix + "1");
  return variables;
}

// Starts the daemon in its own session with default signal handling and
// the null device as its standard streams.
pid_t launch(const std::string& executable, const std::string& socketPath, bool stock) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addopen(&actions, 0, kDaemonClientNullDevice, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, kDaemonClientNullDevice, O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, kDaemonClientNullDevice, O_WRONLY, 0);
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> arguments{executable, "daemon", "start", "--socket", socketPath};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables;
  std::vector<char*> envp;
  if (stock) {
    variables = stockEnvironment();
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
  }
  pid_t child = -1;
  int error =
      ::posix_spawn(&child, executable.c_str(), &actions, &attributes, argv.data(), stock ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start " + executable);
  return child;
}

// True once the child has ended (and is reaped).
bool reaped(pid_t child) {
  int status = 0;
  pid_t result = ::waitpid(child, &status, WNOHANG);
  return result == child || (result < 0 && errno == ECHILD);
}

// Asks the child to end, then forces it, and reaps it.
void terminate(pid_t child) {
  ::kill(child, SIGTERM);
  Clock::time_point deadline = Clock::now() + kTerminationGrace;
  while (Clock::now() < deadline) {
    if (reaped(child)) return;
    std::this_thread::sleep_for(kLivenessPoll / 5);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

void requireUsablePath(const std::string& socketPath) {
  if (socketPath.find('\0') != std::string::npos || socketPath.size() > kMaximumSocketPathBytes)
    throw DaemonClientFailure(kInvalidPath);
}

}  // namespace

DaemonClientFailure::DaemonClientFailure(const std::string& reason)
    : Error(std::string(kUnavailable) + reason), reason_(reason) {}

DaemonResponse DaemonClient::send(const DaemonRequest& request, const std::string& socketPath, const Limits& limits) {
  std::string line = QuorbelDaemon::encode(request);
  requireUsablePath(socketPath);
  OwnedSocket socket{openUnixStreamSocket()};
  if (socket.fd < 0) throw DaemonClientFailure(kSocketCreation);
  if (connectUnixSocket(socket.fd, socketPath) != 0) throw DaemonClientFailure(kCannotConnect);
  if (!peerIsThisUser(socket.fd)) throw DaemonClientFailure(kAnotherUser);
  if (!setSocketTimeout(socket.fd, SO_RCVTIMEO, limits.replyWait) ||
      !setSocketTimeout(socket.fd, SO_SNDTIMEO, limits.replyWait))
    throw DaemonClientFailure(kTimeoutConfiguration);
  sendAll(socket.fd, line);
  std::string reply = readLine(socket.fd, limits.maximumReplyBytes);
  return QuorbelDaemon::decodeResponse(reply);
}

void DaemonClient::ensureRunning(const std::string& socketPath, const std::string& executable, bool stock,
                                 const Limits& limits) {
  // No daemon could serve such a path: refuse before starting one.
  requireUsablePath(socketPath);
  if (isLive(socketPath)) return;
  pid_t child = launch(executable, socketPath, stock);
  Clock::time_point deadline = Clock::now() + limits.startupLimit;
  for (;;) {
    if (Clock::now() >= deadline) {
      terminate(child);
      throw DaemonClientFailure(kStartupTimedOut);
    }
    if (isLive(socketPath)) return;
    if (reaped(child)) {
      if (isLive(socketPath)) return;
      throw DaemonClientFailure(kExitedDuringStartup);
    }
    std::this_thread::sleep_for(kLivenessPoll);
  }
}

}  // namespace quorbelui::cli
