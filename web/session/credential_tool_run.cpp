#include "web/session/credential_tool_run.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/foundation/unicode.hpp"
#include "web/devtools/web_browser_error.hpp"
#include "web/stoppable_sleep.hpp"

namespace quorbelui::web {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kChunkBytes = 8192;
constexpr std::size_t kLargestOutput = 65536;
constexpr auto kCredentialToolRunPollInterval = std::chrono::milliseconds(25);
constexpr double kStopGrace = 1;

void closeQuietly(int fd) { (void)::close(fd); }

// Reads the pipe to its end, then closes it.
std::string readOutput(int fd) {
  struct Closer {
    int fd;
    ~Closer() { closeQuietly(fd); }
  } closer{fd};
  std::string gathered;
  char chunk[kChunkBytes];
  for (;;) {
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count < 0) {
      if (errno == EINTR) continue;
      throw WebBrowserError::credentialUnavailable();
    }
    if (count == 0) return gathered;
    if (gathered.size() + static_cast<std::size_t>(count) > kLargestOutput)
      throw WebBrowserError::credentialUnavailable();
    gathered.append(chunk, static_cast<std::size_t>(count));
  }
}

std::string supervise(const std::shared_ptr<guardian::GuardedProcess>& process,
                      const std::shared_future<std::string>& reader, std::stop_token cancel,
                      Clock::time_point deadline) {
  const auto failurePath = [&]() -> std::string {
    stopCredentialTool(*process);
    reader.wait();
    throw WebBrowserError::credentialUnavailable();
  };
  for (;;) {
    std::optional<std::int32_t> status;
    try {
      status = process->status();
    } catch (...) {
      return failurePath();
    }
    if (status) {
      std::string output;
      try {
        process->stop(0);
        output = reader.get();
      } catch (...) {
        return failurePath();
      }
      if (cancel.stop_requested() || *status != 0) return failurePath();
      std::optional<std::string> text = credentialToolText(output);
      if (!text) return failurePath();
      return std::move(*text);
    }
    if (cancel.stop_requested() || Clock::now() >= deadline) return failurePath();
    if (process->waitForExitEvent(0)) continue;
    if (!sleepUnlessStopped(kCredentialToolRunPollInterval, cancel)) return failurePath();
  }
}

}  // namespace

CredentialToolRun startCredentialTool(const std::filesystem::path& tool, const std::vector<std::string>& arguments,
                                      const EnvironmentTable& environment, double deadlineSeconds) {
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) throw WebBrowserError::credentialUnavailable();
  std::shared_ptr<guardian::GuardedProcess> process;
  try {
    std::error_code ignored;
    guardian::LaunchRequest request{tool,        arguments,    std::filesystem::temp_directory_path(ignored),
                                    environment, std::nullopt, pipe[1],
                                    std::nullopt};
    process = guardian::GuardedProcess::spawn(request);
  } catch (...) {
    closeQuietly(pipe[0]);
    closeQuietly(pipe[1]);
    throw WebBrowserError::credentialUnavailable();
  }
  closeQuietly(pipe[1]);

  const std::shared_future<std::string> reader = std::async(std::launch::async, readOutput, pipe[0]).share();
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(deadlineSeconds));
  auto cancel = std::make_shared<std::stop_source>();
  std::shared_future<std::string> worker =
      std::async(std::launch::async, supervise, process, reader, cancel->get_token(), deadline).share();
  return {std::move(process), std::move(worker), std::move(cancel)};
}

std::int32_t stopCredentialTool(guardian::GuardedProcess& process) { return process.stop(kStopGrace); }

std::optional<std::string> credentialToolText(std::string_view output) {
  if (output.empty() || !foundation::isValidUtf8(output)) return std::nullopt;
  if (output.back() == '\n' && !(output.size() >= 2 && output[output.size() - 2] == '\r')) output.remove_suffix(1);
  return std::string(output);
}

}  // namespace quorbelui::web
