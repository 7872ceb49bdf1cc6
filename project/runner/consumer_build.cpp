#include "project/runner/consumer_build.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "runtime/output/output_sink.hpp"
#include "project/runner/project_runner.hpp"
#include "project/runner/project_runner_failure.hpp"
#include "project/runner/signal_interruption.hpp"
#include "platform/foundation/json_writer.hpp"
#include "platform/foundation/number_text.hpp"
#include "platform/foundation/process_environment.hpp"
#include "platform/foundation/unicode.hpp"
#include "process-guardian/process/guarded_process.hpp"

namespace quorbelui::cli::ProjectRunner {
namespace {

namespace fs = std::filesystem;

namespace consumer_build_texts {
constexpr std::string_view kToolName = "quorbelui-build";
constexpr std::string_view kInterrupted = "consumer build interrupted by signal ";
constexpr std::string_view kCancelled = "consumer build cancelled";
constexpr std::string_view kTimedOut = "consumer build timed out after ";
constexpr std::string_view kSeconds = " seconds";
constexpr std::string_view kFailed = "consumer build failed; stale runner was not executed";
constexpr std::string_view kNoLocationWithin = "could not resolve built runner location within ";
constexpr std::string_view kNoLocation = "could not resolve built runner location";
}  // namespace consumer_build_texts
using namespace consumer_build_texts;

const std::vector<std::string> kBuildExtras = {"--build-system", "native", "--jobs", "2"};

double uptime() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The failure that ends the wait, if any.
std::optional<ProjectRunnerFailure> buildInterruption(const SignalReader& signals, const Cancellation& isCancelled,
                                                     double deadline, double limitSeconds) {
  if (std::optional<int> signal = signals())
    return ProjectRunnerFailure(std::string(kInterrupted) + std::to_string(*signal), *signal);
  if (isCancelled()) return ProjectRunnerFailure(std::string(kCancelled));
  if (uptime() >= deadline) {
    if (isCancelled()) return ProjectRunnerFailure(std::string(kCancelled));
    return ProjectRunnerFailure(std::string(kTimedOut) + limitText(limitSeconds) + std::string(kSeconds));
  }
  return std::nullopt;
}

// Reads what is there without waiting; false at the pipe's end or on an error.
bool drain(int fd, std::string& into) {
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return got < 0 && errno == EAGAIN;
  }
}

// Waits up to `seconds` for the pipe to have bytes or end.
void awaitReadable(int fd, double seconds) {
  pollfd entry{fd, POLLIN, 0};
  ::poll(&entry, 1, static_cast<int>(seconds * 1000));
}

std::optional<fs::path> lastNonemptyLine(const std::string& output) {
  std::optional<fs::path> last;
  std::size_t start = 0;
  while (start <= output.size()) {
    std::size_t end = output.find_first_of("\r\n", start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos) {
      std::size_t lastChar = line.find_last_not_of(" \t");
      last = fs::path(line.substr(first, lastChar - first + 1));
    }
    start = end + 1;
  }
  return last;
}

struct OwnedPipe {
  int fds[2] = {-1, -1};
  ~OwnedPipe() {
    for (int fd : fds)
      if (fd >= 0) ::close(fd);
  }
  void closeWriteEnd() {
    ::close(fds[1]);
    fds[1] = -1;
  }
};

}  // namespace

fs::path buildTool() {
  std::error_code error;
  fs::path self = fs::canonical("/proc/self/exe", error);
  return self.parent_path() / kToolName;
}

std::vector<std::string> consumerBuildArguments(const ProjectScenarios::BuildConfiguration& configuration,
                                                const std::vector<std::string>& extra) {
  std::vector<std::string> arguments = {"build", "--package-path", configuration.packageRoot.string(),
                                        "--product=" + configuration.product,
                                        "--configuration=" + configuration.configuration};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  return arguments;
}

std::string limitText(double seconds) { return foundation::platformDescription(seconds); }

std::string buildEventLine(const ProjectScenarios::BuildConfiguration& configuration, double limitSeconds) {
  foundation::JsonWriter out;
  out.beginObject();
  out.key("buildTimeoutSeconds");
  out.number(limitSeconds);
  out.key("configuration");
  out.string(configuration.configuration);
  out.key("event");
  out.string("project-build");
  out.key("product");
  out.string(configuration.product);
  out.endObject();
  out.endDocument();
  return out.take();
}

void buildConsumer(const fs::path& projectRoot, std::optional<double> timeout, const fs::path& tool,
                   const Cancellation& isCancelled, const BuildTiming& timing) {
  std::optional<ProjectScenarios::BuildConfiguration> configuration =
      ProjectScenarios::buildConfiguration(projectRoot);
  if (!configuration) return;
  const double limit = timeout.value_or(configuration->timeoutSeconds);
  writeToStandardError(buildEventLine(*configuration, limit));
  SignalInterruption interruption;
  runConsumerBuild([&] { return interruption.first(); }, tool, consumerBuildArguments(*configuration, kBuildExtras),
                   projectRoot, foundation::processEnvironment(), limit, isCancelled, timing);
}

void runConsumerBuild(const SignalReader& signals, const fs::path& tool, const std::vector<std::string>& arguments,
                      const fs::path& directory, const std::map<std::string, std::string>& environment,
                      double limitSeconds, const Cancellation& isCancelled, const BuildTiming& timing) {
  std::fflush(stdout);
  std::unique_ptr<guardian::GuardedProcess> child = guardian::GuardedProcess::spawn(
      guardian::LaunchRequest{tool, arguments, directory, environment, std::nullopt, STDERR_FILENO, STDERR_FILENO});
  const double deadline = uptime() + limitSeconds;
  while (!child->status()) {
    if (std::optional<ProjectRunnerFailure> failure = buildInterruption(signals, isCancelled, deadline, limitSeconds)) {
      child->stop(timing.stopGraceSeconds);
      throw *failure;
    }
    child->waitForExitEvent(timing.pollSeconds);
  }
  if (child->stop(0) != 0) throw ProjectRunnerFailure(std::string(kFailed));
}

fs::path resolveBuiltRunner(const ProjectScenarios::BuildConfiguration& configuration, const fs::path& projectRoot,
                            const fs::path& tool, const std::map<std::string, std::string>& environment,
                            double limitSeconds, const BuildTiming& timing) {
  std::vector<std::string> extras = kBuildExtras;
  extras.push_back("--show-bin-path");
  OwnedPipe pipe;
  if (::pipe2(pipe.fds, O_CLOEXEC) != 0) throw ProjectRunnerFailure(std::string(kNoLocation));
  ::fcntl(pipe.fds[0], F_SETFL, ::fcntl(pipe.fds[0], F_GETFL) | O_NONBLOCK);
  std::fflush(stdout);
  std::unique_ptr<guardian::GuardedProcess> child =
      guardian::GuardedProcess::spawn(guardian::LaunchRequest{tool, consumerBuildArguments(configuration, extras),
                                                              projectRoot, environment, std::nullopt, pipe.fds[1],
                                                              STDERR_FILENO});
  pipe.closeWriteEnd();
  const double limit = std::min(limitSeconds, timing.binPathLimitSeconds);
  const double deadline = uptime() + limit;
  std::string output;
  bool open = true;
  // The pipe is drained while the tool runs: a tool that writes more than
  // the pipe holds would otherwise never exit.
  while (open || !child->status()) {
    if (uptime() >= deadline) {
      child->stop(timing.stopGraceSeconds);
      throw ProjectRunnerFailure(std::string(kNoLocationWithin) + limitText(limit) + std::string(kSeconds));
    }
    if (open) {
      open = drain(pipe.fds[0], output);
      if (open) awaitReadable(pipe.fds[0], timing.pollSeconds);
    } else {
      child->waitForExitEvent(timing.pollSeconds);
    }
  }
  const std::int32_t status = child->stop(0);
  std::optional<fs::path> folder = lastNonemptyLine(output);
  if (status != 0 || !folder || !foundation::isValidUtf8(output)) throw ProjectRunnerFailure(std::string(kNoLocation));
  fs::path runner = *folder / configuration.product;
  requireExecutableRunner(runner);
  return runner;
}

}  // namespace quorbelui::cli::ProjectRunner
