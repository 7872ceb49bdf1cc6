#pragma once
// A test program started as a child whose standard output is read until it
// prints a ready marker and a newline (for example "AX-READY <pid>"). Its
// environment is this process's, without the variables that start with
// `replacedPrefix`, plus `environment`. The child is sent `stopSignal` and
// waited for when the value goes.
//
//   ReadyChildProcess app({program, "--print-ready"}, "AX-READY",
//                         {"QUORBELUI_AX_DIR=/tmp/bus"}, "QUORBELUI_AX_", SIGKILL);
//   ASSERT_TRUE(app.ready()) << app.output();

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quorbelui::testing {

class ReadyChildProcess {
 public:
  ReadyChildProcess(std::vector<std::string> argv, std::string marker, std::vector<std::string> environment,
                    const std::string& replacedPrefix, int stopSignal)
      : marker_(std::move(marker)), stopSignal_(stopSignal) {
    std::vector<std::string> env = std::move(environment);
    for (char** e = environ; *e != nullptr; ++e)
      if (std::string(*e).rfind(replacedPrefix, 0) != 0) env.emplace_back(*e);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, argv.front().c_str(), &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    stdout_ = out[0];
    if (pid_ > 0) readReady();
  }
  ~ReadyChildProcess() {
    if (pid_ > 0) {
      ::kill(pid_, stopSignal_);
      ::waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0) ::close(stdout_);
  }
  ReadyChildProcess(const ReadyChildProcess&) = delete;
  ReadyChildProcess& operator=(const ReadyChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // What the child printed before it was ready (its ready line included).
  const std::string& output() const { return output_; }
  bool ready() const { return output_.find(marker_) != std::string::npos && output_.back() == '\n'; }

  // Sends SIGTERM and waits for the exit status; -1 when it did not exit.
  int terminate() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    pid_t waited = ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  void readReady() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ready() && std::chrono::steady_clock::now() < deadline) {
      pollfd readable{stdout_, POLLIN, 0};
      if (::poll(&readable, 1, 1000) <= 0) continue;
      char chunk[256];
      ssize_t got = ::read(stdout_, chunk, sizeof(chunk));
      if (got <= 0) return;
      output_.append(chunk, static_cast<std::size_t>(got));
    }
  }

  std::string marker_;
  int stopSignal_;
  pid_t pid_ = -1;
  int stdout_ = -1;
  std::string output_;
};

}  // namespace quorbelui::testing
