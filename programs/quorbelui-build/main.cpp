// The build tool of projects' runner programs: configures the package once
// with cmake and builds the product, under a lock on the package's build
// folder, with every output of cmake on standard error. Exits with cmake's
// status, or 2 for a bad command line.

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "project/runner/build_tool_request.hpp"
#include "platform/foundation/file_io.hpp"
#include "platform/foundation/file_lock.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace quorbelui;

void writeAll(int fd, const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    ssize_t wrote = ::write(fd, text.data() + at, text.size() - at);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    at += static_cast<std::size_t>(wrote);
  }
}

// Runs cmake with its standard output on standard error; its exit status.
int runCMake(const std::vector<std::string>& arguments) {
  std::vector<std::string> strings = {"cmake"};
  strings.insert(strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : strings) argv.push_back(text.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  pid_t pid = 0;
  int failed = ::posix_spawnp(&pid, "cmake", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    writeAll(STDERR_FILENO, "quorbelui-build: cannot run cmake: " + std::string(std::strerror(failed)) + "\n");
    return 2;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 2;
}

cli::BuildToolSetting ownSetting() {
  std::error_code error;
  const fs::path self = fs::canonical("/proc/self/exe", error);
  return {cli::packageConfigFolderFor(self), QUORBELUI_BUILD_C_COMPILER, QUORBELUI_BUILD_CXX_COMPILER};
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const cli::BuildToolRequest request =
        cli::parseBuildToolArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (request.showBinPath) {
      writeAll(STDOUT_FILENO, request.binPath().string() + "\n");
      return ::close(STDOUT_FILENO) == 0 ? 0 : 2;
    }
    foundation::createDirectories(request.lockPath().parent_path());
    foundation::ExclusiveFileLock lock(request.lockPath());
    std::error_code error;
    if (!fs::exists(request.binPath() / "build.ninja", error)) {
      int configured = runCMake(cli::configureArguments(request, ownSetting()));
      if (configured != 0) return configured;
    }
    return runCMake(cli::buildArguments(request));
  } catch (const std::exception& error) {
    std::string text = error.what();
    if (text.rfind("quorbelui-build: ", 0) != 0) text = "quorbelui-build: " + text;
    writeAll(STDERR_FILENO, text + "\n");
    return 2;
  }
}
