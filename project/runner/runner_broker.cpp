#include "project/runner/runner_broker.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/foundation/json_writer.hpp"
#include "platform/foundation/process_environment.hpp"
#include "project/checks/project_scenarios.hpp"
#include "project/runner/consumer_build.hpp"
#include "project/runner/runner_broker_failure.hpp"
#include "project/runner/signal_interruption.hpp"
#include "runtime/environment/command_environment.hpp"
#include "runtime/output/output_sink.hpp"
#include "runtime/process/bound_socket.hpp"
#include "runtime/process/liveness_probe.hpp"

namespace quorbelui::cli::ProjectRunnerBroker {
namespace {

namespace fs = std::filesystem;

namespace runner_broker_texts {
constexpr std::string_view kInvalidArguments =
    "invalid consumer daemon arguments; expected [start|stop|status] [--socket PATH]";
constexpr std::string_view kNotASocket = " exists and is not a socket; refusing to remove it";
constexpr std::string_view kCannotRemove = "cannot remove ";
constexpr std::string_view kInUse = "a daemon already answers on ";
constexpr std::string_view kCannotListen = "cannot listen on ";
}  // namespace runner_broker_texts
using namespace runner_broker_texts;

bool isHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }

std::string actionWord(const std::vector<std::string>& arguments) {
  if (arguments.size() >= 2 && arguments[1].rfind("--", 0) != 0) return arguments[1];
  return "start";
}

[[noreturn]] void failListening(const std::string& path, int number) {
  throw RunnerBrokerFailure(std::string(kCannotListen) + path + ": " + std::strerror(number));
}

// A listening socket at the path, private to this user; a stale socket file is replaced.
int openListener(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) {
    if (S_ISSOCK(status.st_mode) && probeLiveness(path).isLive()) throw RunnerBrokerFailure(std::string(kInUse) + path);
    removeSocketFile(path);
  }
  sockaddr_un address{};
  if (path.size() + 1 > sizeof address.sun_path) failListening(path, ENAMETOOLONG);
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  std::error_code ignored;
  fs::create_directories(fs::path(path).parent_path(), ignored);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) failListening(path, errno);
  const mode_t previous = ::umask(077);
  const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  const int failure = errno;
  ::umask(previous);
  if (bound != 0 || ::listen(fd, 16) != 0) {
    const int number = bound != 0 ? failure : errno;
    ::close(fd);
    failListening(path, number);
  }
  return fd;
}

std::string statusLine(const std::string& path) {
  foundation::JsonWriter out;
  out.beginObject();
  out.key("running");
  out.boolean(probeLiveness(path).isLive());
  out.key("socket");
  out.string(path);
  out.endObject();
  out.endDocument();
  return out.take();
}

Session::Build defaultBuild() {
  return [](const fs::path& root, const BrokerWires::ShouldStop& shouldStop) {
    ProjectRunner::buildConsumer(root, std::nullopt, ProjectRunner::buildTool(), shouldStop);
  };
}

Session::ResolveRunner defaultResolveRunner() {
  return [](const fs::path& root) -> std::optional<fs::path> {
    std::optional<ProjectScenarios::BuildConfiguration> configuration = ProjectScenarios::buildConfiguration(root);
    if (!configuration || !ProjectRunner::runnerIsBuildProduct(root, configuration->product)) return std::nullopt;
    return ProjectRunner::resolveBuiltRunner(*configuration, root, ProjectRunner::buildTool(),
                                             foundation::processEnvironment(), configuration->timeoutSeconds);
  };
}

}  // namespace

std::string brokerSocketPath(const std::vector<std::string>& arguments, const fs::path& projectRoot) {
  std::vector<std::string> rest(arguments.begin() + std::min<std::size_t>(1, arguments.size()), arguments.end());
  if (!rest.empty() && (rest[0] == "start" || rest[0] == "stop" || rest[0] == "status")) rest.erase(rest.begin());
  if (rest.empty()) return CommandEnvironment::daemonSocketPath(projectRoot);
  if (rest.size() == 2 && rest[0] == "--socket" && !rest[1].empty() && rest[1].rfind("--", 0) != 0) return rest[1];
  if (rest.size() == 1 && rest[0].rfind("--socket=", 0) == 0 && rest[0].size() >= 10) return rest[0].substr(9);
  throw RunnerBrokerFailure(std::string(kInvalidArguments));
}

void removeSocketFile(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return;
  if (!S_ISSOCK(status.st_mode)) throw RunnerBrokerFailure(path + std::string(kNotASocket));
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    throw RunnerBrokerFailure(std::string(kCannotRemove) + path + ": " + std::strerror(errno));
}

void serveDaemonSocket(const std::string& path, const BrokerWires::LineHandler& handle,
                       const BrokerWires::ShouldStop& shouldStop, const BrokerWires::Limits& limits) {
  const int listener = openListener(path);
  const std::optional<BoundSocket> bound = BoundSocket::record(path);
  const BrokerWires::ShouldStop stopped = [&] { return shouldStop() || !bound || !bound->isStillBound(); };
  while (!stopped()) {
    pollfd entry{listener, POLLIN, 0};
    if (::poll(&entry, 1, limits.pollMilliseconds) <= 0) continue;
    const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    BrokerWires::serve(connection, connection, handle, false, stopped, limits);
    ::close(connection);
  }
  // Removed while the listener is open: until it closes, no new socket can take its inode number.
  if (bound) bound->removeIfStillBound();
  ::close(listener);
}

bool runIfDeclared(const std::vector<std::string>& arguments) {
  const std::map<std::string, std::string> environment = foundation::processEnvironment();
  if (ProjectRunner::isStockDaemonStart(arguments, environment)) return false;
  const std::string action = actionWord(arguments);
  const bool mcp = arguments == std::vector<std::string>{"mcp"};
  const bool daemon =
      !arguments.empty() && arguments[0] == "daemon" && (action == "start" || action == "stop" || action == "status");
  if (!mcp && !daemon) return false;
  if (std::any_of(arguments.begin(), arguments.end(), isHelp)) return false;
  if (environment.count(ProjectRunner::kDelegatedVariable) != 0) return false;
  std::error_code error;
  const fs::path start = fs::current_path(error);
  std::optional<fs::path> root = ProjectScenarios::findProjectRoot(start);
  if (!root || !ProjectScenarios::declaredRunnerStrict(*root)) return false;
  const std::string socketPath = brokerSocketPath(arguments, *root);

  if (daemon && action != "start") {
    if (!ProjectRunner::destination(start, ProjectRunner::runningExecutable(), false, std::nullopt)) return false;
    if (action == "status") {
      writeToStandardOutput(statusLine(socketPath));
    } else {
      removeSocketFile(socketPath);
    }
    return true;
  }

  ProjectRunner::buildConsumer(*root, std::nullopt, ProjectRunner::buildTool(), [] { return false; });
  std::optional<ProjectRunner::Destination> destination =
      ProjectRunner::destination(start, ProjectRunner::runningExecutable(), false, std::nullopt);
  if (!destination) return false;
  SignalInterruption shutdown({SIGTERM, SIGINT});
  const BrokerWires::ShouldStop shouldStop = [&shutdown] { return shutdown.first().has_value(); };
  Session::Settings settings;
  settings.environment = environment;
  Session session(*destination, mcp ? BrokerWires::Wire::mcp : BrokerWires::Wire::daemon, shouldStop, false,
                  defaultBuild(), defaultResolveRunner(), settings);
  if (mcp) {
    BrokerWires::serve(
        STDIN_FILENO, STDOUT_FILENO, [&](const std::string& line) { return session.handle(line); }, true, shouldStop);
  } else {
    serveDaemonSocket(
        socketPath, [&](const std::string& line) { return session.handle(line); }, shouldStop);
  }
  session.stopHostKeepingFailure(true);
  return true;
}

}  // namespace quorbelui::cli::ProjectRunnerBroker
