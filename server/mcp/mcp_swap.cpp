#include "server/mcp/mcp_swap.hpp"

#include <cerrno>
#include <memory>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include "runtime/process/build_guard.hpp"
#include "server/mcp/replacement_smoke.hpp"
#include "platform/foundation/file_io.hpp"

extern char** environ;

namespace quorbelui::cli {
namespace {

constexpr std::string_view kSwappingDisabled = "swapping is disabled";
constexpr std::string_view kSwapDisabled = "swap disabled";
constexpr std::string_view kReplacementAt = "the replacement at ";
constexpr std::string_view kNotRunnable = " is not runnable";
constexpr std::string_view kCannotHash = " cannot be read to hash it";
constexpr std::string_view kSmokeFailed = "the replacement's smoke check failed: ";
constexpr std::string_view kChangedAfterCheck = "the replacement changed after it was verified";
constexpr std::string_view kExecFailed = ") failed: errno ";

// The hash the last refusal check accepted, shared by a verified swap's steps.
struct Accepted {
  std::mutex mutex;
  std::optional<std::string> sha256;

  void set(std::optional<std::string> hash) {
    std::lock_guard lock(mutex);
    sha256 = std::move(hash);
  }
  std::optional<std::string> get() {
    std::lock_guard lock(mutex);
    return sha256;
  }
};

// This process's own arguments, from the program path on.
std::vector<std::string> ownArguments() {
  std::string text = foundation::readFile("/proc/self/cmdline");
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    arguments.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

constexpr int kResetSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGQUIT, SIGCHLD};

}  // namespace

MCPSwap MCPSwap::never() {
  return {[] { return std::optional<std::string>(kSwappingDisabled); },
          [](const MCPResumeState&) { return std::optional<std::string>(kSwapDisabled); }};
}

MCPSwap MCPSwap::verified(std::string path, VerifiedBuilds ledger, Smoke smoke, Launch launch) {
  auto accepted = std::make_shared<Accepted>();
  auto refusal = [=]() -> std::optional<std::string> {
    accepted->set(std::nullopt);
    if (::access(path.c_str(), X_OK) != 0) return std::string(kReplacementAt) + path + std::string(kNotRunnable);
    std::optional<std::string> hash = VerifiedBuilds::sha256(path);
    if (!hash) return std::string(kReplacementAt) + path + std::string(kCannotHash);
    if (std::optional<std::string> reason = ledger.refusal(*hash)) return reason;
    if (std::optional<std::string> failure = smoke(path, *hash)) return std::string(kSmokeFailed) + *failure;
    accepted->set(hash);
    return std::nullopt;
  };
  auto perform = [=](const MCPResumeState& state) -> std::optional<std::string> {
    std::optional<std::string> expected = accepted->get();
    if (!expected) return std::string(kChangedAfterCheck);
    // One descriptor is hashed and executed, so the bytes checked are the
    // bytes that run.
    int executable = -1;
    try {
      executable = foundation::openRegularFile(path);
    } catch (const foundation::FileError&) {
      return std::string(kChangedAfterCheck);
    }
    std::optional<std::string> hash = VerifiedBuilds::sha256(executable);
    std::optional<std::string> failure =
        hash == expected ? launch(executable, path, state) : std::optional<std::string>(kChangedAfterCheck);
    ::close(executable);
    return failure;
  };
  return {refusal, perform};
}

MCPSwap::Launch MCPSwap::execReplacement(int protocolInput, int protocolOutput) {
  return [protocolInput, protocolOutput](int executable, const std::string& path,
                                         const MCPResumeState& state) -> std::optional<std::string> {
    std::string staged;
    try {
      staged = MCPResume::stage(state);
    } catch (const MCPResume::Failure& failure) {
      return failure.text();
    }
    const std::string key(MCPResume::environmentKey);
    ::setenv(key.c_str(), staged.c_str(), 1);
    std::vector<std::string> arguments = ownArguments();
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The streams, the signal mask and the dispositions as a fresh start
    // expects them; all put back when the exec fails.
    int savedIn = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    int savedOut = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    ::dup2(protocolInput, STDIN_FILENO);
    ::dup2(protocolOutput, STDOUT_FILENO);
    sigset_t none, previousMask;
    sigemptyset(&none);
    struct sigaction defaults = {}, previous[std::size(kResetSignals)];
    defaults.sa_handler = SIG_DFL;
    for (std::size_t i = 0; i < std::size(kResetSignals); ++i) ::sigaction(kResetSignals[i], &defaults, &previous[i]);
    pthread_sigmask(SIG_SETMASK, &none, &previousMask);
    ::lseek(executable, 0, SEEK_SET);
    ::fexecve(executable, argv.data(), environ);
    int error = errno;
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    for (std::size_t i = 0; i < std::size(kResetSignals); ++i) ::sigaction(kResetSignals[i], &previous[i], nullptr);
    ::dup2(savedIn, STDIN_FILENO);
    ::dup2(savedOut, STDOUT_FILENO);
    ::close(savedIn);
    ::close(savedOut);
    ::unsetenv(key.c_str());
    ::unlink(staged.c_str());
    return "execv(" + path + std::string(kExecFailed) + std::to_string(error);
  };
}

MCPSwap MCPSwap::standard(int protocolInput, int protocolOutput) {
  return verified(
      BuildGuard::standardExecutablePath(), VerifiedBuilds::standard(),
      [](const std::string& path, const std::string& hash) { return MCPReplacementSmoke::run(path, hash); },
      execReplacement(protocolInput, protocolOutput));
}

}  // namespace quorbelui::cli
