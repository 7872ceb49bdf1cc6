#pragma once
// The example runner as a child process: its standard output and error,
// its exit status, and for `witness` the ready line read as it comes.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testing/build_paths.hpp"

extern char** environ;

namespace quorbelui::appkit::testing {

inline std::string runnerProgram() { return quorbelui::testing::binaryDir() + "/example-programs/appkit-runner"; }

struct RunnerOptions {
  // Variables set (a value) or removed (none) for the child.
  std::map<std::string, std::optional<std::string>> environment;
  std::optional<std::filesystem::path> folder;
  // Standard output opened from this file instead of a pipe ("/dev/full" refuses every write).
  std::optional<std::string> outputFile;
};

class RunnerProcess {
 public:
  RunnerProcess(const std::vector<std::string>& arguments, const RunnerOptions& options = {}) {
    std::vector<std::string> argv{runnerProgram()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      std::string entry(*e);
      if (!options.environment.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : options.environment)
      if (value) env.push_back(name + "=" + *value);
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.outputFile)
      posix_spawn_file_actions_addopen(&actions, 1, options.outputFile->c_str(), O_WRONLY, 0);
    else
      posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    if (options.folder) posix_spawn_file_actions_addchdir_np(&actions, options.folder->c_str());
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~RunnerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
  }
  RunnerProcess(const RunnerProcess&) = delete;
  RunnerProcess& operator=(const RunnerProcess&) = delete;

  pid_t pid() const { return pid_; }

  // Standard output up to its first line break (included), waiting at most 30 s.
  std::string firstLine() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (output_.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
      if (!readSome(out_, output_, 1000)) break;
    return output_.substr(0, output_.find('\n') + 1);
  }

  // Reads both outputs to their end and waits for the exit status (128 + signal when killed).
  int finish() {
    while (readSome(out_, output_, -1)) {
    }
    while (readSome(err_, error_, -1)) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  const std::string& output() const { return output_; }
  const std::string& error() const { return error_; }

 private:
  static bool readSome(int fd, std::string& into, int timeoutMs) {
    pollfd readable{fd, POLLIN, 0};
    if (::poll(&readable, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    into.append(buffer, std::size_t(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string output_;
  std::string error_;
};

struct Finished {
  int status;
  std::string output;
  std::string error;
};

inline Finished runRunner(const std::vector<std::string>& arguments, const RunnerOptions& options = {}) {
  RunnerProcess process(arguments, options);
  int status = process.finish();
  return {status, process.output(), process.error()};
}

}  // namespace quorbelui::appkit::testing
