#include "project/runner/broker_session.hpp"

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/process/liveness_probe.hpp"
#include "project/checks/project_scenarios.hpp"
#include "project/runner/runner_broker_failure.hpp"
#include "platform/foundation/digest.hpp"
#include "platform/foundation/file_error.hpp"
#include "platform/foundation/number_text.hpp"
#include "process-guardian/process/guarded_process.hpp"

namespace quorbelui::cli::ProjectRunnerBroker {
namespace {

namespace fs = std::filesystem;

namespace broker_session_texts {
constexpr std::string_view kMalformed = "malformed request";
constexpr std::string_view kRunnerChanged = "consumer runner configuration changed; restart the broker";
constexpr std::string_view kHostExited = "consumer process exited; retry starts a fresh host";
constexpr std::string_view kNotRebuilt =
    "runner not rebuilt after source change: the manifest declares no buildProduct, so rebuild the runner (or "
    "restart the broker to accept the current binary)";
constexpr std::string_view kThrottled = "consumer build unavailable; retry after editing or one second";
constexpr std::string_view kChangedDuringBuild = "consumer changed during build; retry required";
constexpr std::string_view kChangedDuringRequest = "consumer changed during request; stale result discarded";
constexpr std::string_view kCleanupUnavailable = "consumer cleanup unavailable";
constexpr std::string_view kCleanupPrefix = "consumer cleanup unavailable: ";
constexpr std::string_view kNotRunning = "consumer host is not running";
constexpr std::string_view kSocketAbsent = "consumer socket absent";
constexpr std::string_view kInputAbsent = "consumer input absent";
constexpr std::string_view kNotAnObject = "consumer response is not an object";
constexpr std::string_view kIdMismatch = "consumer response ID mismatch";
constexpr std::string_view kNotReady = "consumer daemon did not become ready";
constexpr std::string_view kCannotPipe = "cannot create consumer pipes";
}  // namespace broker_session_texts

double brokerUptime() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void closeHostEnd(std::optional<int>& fd) {
  if (fd) ::close(*fd);
  fd.reset();
}

fs::path resolvedRunnerPath(const fs::path& path) {
  std::error_code error;
  fs::path answer = fs::weakly_canonical(path, error);
  return (error ? path : answer).lexically_normal();
}

struct HostConnection {
  int fd = -1;
  ~HostConnection() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

struct Session::State {
  std::unique_ptr<guardian::GuardedProcess> ownedChild;
  std::optional<int> input;   // MCP: the write end of the host's standard input
  std::optional<int> output;  // MCP: the read end of the host's standard output
  std::string pending;
  std::optional<std::string> generation;
  std::optional<std::string> initialization;
  std::optional<std::string> initialized;
  std::optional<std::string> socketPath;
  std::optional<std::string> failedGeneration;
  double failedAt = 0;
  struct Started {
    std::string source;
    std::string runner;
  };
  std::optional<Started> lastStarted;
  std::optional<std::string> cleanupFailure;
  fs::path launchExecutable;
};

Session::Session(ProjectRunner::Destination destination, Wire wire, ShouldStop shouldStop,
                             bool hasInjectedBuild, Build build, ResolveRunner resolveRunner, Settings settings)
    : destination_(std::move(destination)),
      wire_(wire),
      shouldStop_(std::move(shouldStop)),
      hasInjectedBuild_(hasInjectedBuild),
      build_(std::move(build)),
      resolveRunner_(std::move(resolveRunner)),
      settings_(std::move(settings)),
      state_(std::make_unique<State>()) {
  state_->launchExecutable = destination_.executable;
}

Session::~Session() {
  std::lock_guard lock(mutex_);
  try {
    stopHost(true);
  } catch (const std::exception&) {
  }
}

std::string Session::generationKey(const std::string& source, const std::string& runner) {
  return foundation::sha256Hex(source + "|" + runner);
}

std::optional<std::string> Session::handle(const std::string& line) {
  std::lock_guard lock(mutex_);
  return respond(line);
}

void Session::stopHostKeepingFailure(bool graceful) {
  try {
    stopHost(graceful);
  } catch (const std::exception& error) {
    state_->cleanupFailure = std::string(broker_session_texts::kCleanupPrefix) + error.what();
  }
}

bool Session::canRebuild() const {
  return hasInjectedBuild_ || ProjectScenarios::buildConfiguration(destination_.projectRoot).has_value();
}

std::string Session::runnerIdentity() const {
  const fs::path path = resolvedRunnerPath(state_->launchExecutable);
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) throw foundation::FileError::cannotRead(path, errno);
  const double modified = double(status.st_mtim.tv_sec) + double(status.st_mtim.tv_nsec) / 1e9;
  return foundation::platformDescription(modified) + ":" + std::to_string(status.st_size) + ":" +
         std::to_string(status.st_ino);
}

std::string Session::fingerprint() const {
  return SourceScan::sourceFingerprint(destination_.projectRoot, settings_.scanBudget, shouldStop_);
}

std::optional<std::string> Session::respond(const std::string& line) {
  const BrokerWires::LineShape request = BrokerWires::lineShape(line);
  const bool notification = wire_ == Wire::mcp && request.object && request.method && !request.id;
  State& state = *state_;
  try {
    if (state.cleanupFailure) throw RunnerBrokerFailure(*state.cleanupFailure);
    if (!request.object || !request.method) throw RunnerBrokerFailure(std::string(broker_session_texts::kMalformed));
    std::optional<fs::path> declared = ProjectScenarios::declaredRunnerStrict(destination_.projectRoot);
    if (!declared || resolvedRunnerPath(*declared) != resolvedRunnerPath(destination_.executable))
      throw RunnerBrokerFailure(std::string(broker_session_texts::kRunnerChanged));
    const std::string source = fingerprint();
    const std::string key = generationKey(source, runnerIdentity());
    if (state.ownedChild && state.ownedChild->status()) {
      stopHost(true);
      throw RunnerBrokerFailure(std::string(broker_session_texts::kHostExited));
    }
    if (!(state.generation == key && state.ownedChild)) {
      stopHost(true);
      if (state.lastStarted && state.lastStarted->source != source && runnerIdentity() == state.lastStarted->runner &&
          !canRebuild())
        throw RunnerBrokerFailure(std::string(broker_session_texts::kNotRebuilt));
      if (state.failedGeneration == key && brokerUptime() - state.failedAt < settings_.throttleSeconds)
        throw RunnerBrokerFailure(std::string(broker_session_texts::kThrottled));
      std::optional<fs::path> resolved;
      try {
        build_(destination_.projectRoot, shouldStop_);
        resolved = resolveRunner_(destination_.projectRoot);
      } catch (const std::exception&) {
        state.failedGeneration = key;
        state.failedAt = brokerUptime();
        throw;
      }
      state.launchExecutable = resolved.value_or(destination_.executable);
      if (fingerprint() != source) throw RunnerBrokerFailure(std::string(broker_session_texts::kChangedDuringBuild));
      launchHost();
      const std::string runner = runnerIdentity();
      state.generation = generationKey(source, runner);
      state.lastStarted = State::Started{source, runner};
      state.failedGeneration.reset();
      if (wire_ == Wire::mcp && request.method != "initialize" && state.initialization) {
        exchange(*state.initialization, true);
        if (state.initialized) exchange(*state.initialized, false);
      }
    }
    std::optional<std::string> reply = exchange(line, !notification);
    if (!state.generation || *state.generation != generationKey(fingerprint(), runnerIdentity())) {
      stopHost(true);
      throw RunnerBrokerFailure(std::string(broker_session_texts::kChangedDuringRequest));
    }
    if (wire_ == Wire::mcp && request.method == "initialize") state.initialization = line;
    if (wire_ == Wire::mcp && request.method == "notifications/initialized") state.initialized = line;
    return reply;
  } catch (const std::exception& error) {
    try {
      stopHost(shouldStop_());
    } catch (const std::exception& stop) {
      state.cleanupFailure = std::string(broker_session_texts::kCleanupPrefix) + stop.what();
    }
    if (notification) return std::nullopt;
    return BrokerWires::unavailableResponse(wire_, line, error.what());
  }
}

void Session::launchHost() {
  State& state = *state_;
  if (state.ownedChild || state.cleanupFailure) throw RunnerBrokerFailure(std::string(broker_session_texts::kCleanupUnavailable));
  std::map<std::string, std::string> environment = settings_.environment;
  environment[ProjectRunner::kDelegatedVariable] = destination_.projectRoot.string();
  environment.erase(ProjectRunner::kStockDaemonVariable);
  guardian::LaunchRequest launch{state.launchExecutable, {}, destination_.projectRoot, environment,
                                 std::nullopt,           std::nullopt, STDERR_FILENO};
  int toHost[2] = {-1, -1};
  int fromHost[2] = {-1, -1};
  if (wire_ == Wire::mcp) {
    if (::pipe2(toHost, O_CLOEXEC) != 0) throw RunnerBrokerFailure(std::string(broker_session_texts::kCannotPipe));
    if (::pipe2(fromHost, O_CLOEXEC) != 0) {
      ::close(toHost[0]);
      ::close(toHost[1]);
      throw RunnerBrokerFailure(std::string(broker_session_texts::kCannotPipe));
    }
    launch.arguments = {"mcp"};
    launch.standardInput = toHost[0];
    launch.standardOutput = fromHost[1];
  } else {
    state.socketPath = BrokerWires::freshHostSocketPath(settings_.environment);
    launch.arguments = {"daemon", "start", "--socket", *state.socketPath};
  }
  std::fflush(stdout);
  try {
    state.ownedChild = guardian::GuardedProcess::spawn(launch);
  } catch (...) {
    for (int fd : {toHost[0], toHost[1], fromHost[0], fromHost[1]})
      if (fd >= 0) ::close(fd);
    throw;
  }
  if (wire_ == Wire::mcp) {
    ::close(toHost[0]);
    ::close(fromHost[1]);
    state.input = toHost[1];
    state.output = fromHost[0];
    return;
  }
  if (probeLiveness(*state.socketPath).isLive()) return;
  const double deadline = brokerUptime() + settings_.limits.readinessSeconds;
  for (;;) {
    if (state.ownedChild->status() || shouldStop_() || brokerUptime() >= deadline)
      throw RunnerBrokerFailure(std::string(broker_session_texts::kNotReady));
    state.ownedChild->waitForExitEvent(settings_.limits.readinessStepSeconds);
    if (probeLiveness(*state.socketPath).isLive()) return;
  }
}

void Session::stopHost(bool graceful) {
  State& state = *state_;
  closeHostEnd(state.input);
  if (state.ownedChild)
    state.ownedChild->stop(graceful ? settings_.stopGraceSeconds : settings_.failedStopGraceSeconds);
  closeHostEnd(state.output);
  state.ownedChild.reset();
  state.pending.clear();
  state.generation.reset();
  if (state.socketPath) {
    ::unlink(state.socketPath->c_str());
    state.socketPath.reset();
  }
  state.cleanupFailure.reset();
}

std::optional<std::string> Session::exchange(const std::string& request, bool expectsResponse) {
  State& state = *state_;
  if (!state.ownedChild || state.ownedChild->status()) throw RunnerBrokerFailure(std::string(broker_session_texts::kNotRunning));
  HostConnection connection;
  int writeTo = -1;
  int readFrom = -1;
  if (wire_ == Wire::daemon) {
    if (!state.socketPath) throw RunnerBrokerFailure(std::string(broker_session_texts::kSocketAbsent));
    connection.fd = BrokerWires::connectSocket(*state.socketPath, state.ownedChild->processIdentifier());
    writeTo = readFrom = connection.fd;
  } else {
    if (!state.input) throw RunnerBrokerFailure(std::string(broker_session_texts::kInputAbsent));
    writeTo = *state.input;
    readFrom = state.output.value_or(-1);
  }
  BrokerWires::writeAll(request + "\n", writeTo, shouldStop_, settings_.limits);
  if (!expectsResponse) return std::nullopt;
  std::string reply = BrokerWires::readReplyLine(readFrom, state.pending, shouldStop_, settings_.limits);
  const BrokerWires::LineShape shape = BrokerWires::lineShape(std::string_view(reply).substr(0, reply.size() - 1));
  if (!shape.object) throw RunnerBrokerFailure(std::string(broker_session_texts::kNotAnObject));
  if (wire_ == Wire::mcp && BrokerWires::lineShape(request).id != shape.id)
    throw RunnerBrokerFailure(std::string(broker_session_texts::kIdMismatch));
  return reply;
}

}  // namespace quorbelui::cli::ProjectRunnerBroker
