#pragma once
// The fixture application as a child of the test, serving a given bus
// folder. It is started with --print-ready and waited for until it prints
// "AX-READY <pid>"; it is ended by its pid when the value goes.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/build_paths.hpp"

extern char** environ;

namespace quorbelui::platform::accessibility::testing {

class FixtureProcess {
 public:
  FixtureProcess(const std::filesystem::path& folder, std::vector<std::string> arguments,
                 std::vector<std::string> environment = {}) {
    std::string program = quorbelui::testing::binaryDir() + "/test-programs/ax_fixture";
    std::vector<std::string> argv{program, "--print-ready"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env{"QUORBELUI_AX_DIR=" + folder.string()};
    for (char** e = environ; *e != nullptr; ++e)
      if (std::string(*e).rfind("QUORBELUI_AX_", 0) != 0) env.emplace_back(*e);
    env.insert(env.end(), environment.begin(), environment.end());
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
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    stdout_ = out[0];
    if (pid_ > 0) readReady();
  }
  ~FixtureProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0) ::close(stdout_);
  }
  FixtureProcess(const FixtureProcess&) = delete;
  FixtureProcess& operator=(const FixtureProcess&) = delete;

  pid_t pid() const { return pid_; }
  // What the fixture printed before it was ready (its ready line included).
  const std::string& output() const { return output_; }
  bool ready() const { return output_.find("AX-READY") != std::string::npos && output_.back() == '\n'; }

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

  pid_t pid_ = -1;
  int stdout_ = -1;
  std::string output_;
};

}  // namespace quorbelui::platform::accessibility::testing
