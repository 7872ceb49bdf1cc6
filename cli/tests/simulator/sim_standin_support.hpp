#pragma once
// The stand-in simulator tool for tests: a fresh state folder named in this
// process's environment (so children inherit it), its faults and the calls
// it logged; and the stand-in Simulator application as a child serving a
// given bus folder, ended by its pid.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/build_paths.hpp"
#include "testing/temporary_folder.hpp"

extern char** environ;

namespace quorbelui::cli::testing {

inline const std::string kSimStandin = quorbelui::testing::binaryDir() + "/test-programs/sim_standin";

// Sets a variable for the value's lifetime, then puts back what was there.
class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* before = std::getenv(name_.c_str())) previous_ = before;
    if (value)
      ::setenv(name_.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ~ScopedVariable() {
    if (previous_)
      ::setenv(name_.c_str(), previous_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

class StandinHome {
 public:
  StandinHome() { ::chmod(home_.c_str(), 0700); }

  const std::filesystem::path& folder() const { return home_; }
  // faults.json: an object from a command ("list", "screenshot", "ui", ..., "any") to a mode.
  void writeFaults(const std::string& json) const { std::ofstream(home_ / "faults.json") << json; }
  // Each logged call: the arguments after the program's name, as a JSON array.
  std::vector<std::string> calls() const {
    std::vector<std::string> lines;
    std::ifstream in(home_ / "calls.jsonl");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
    return lines;
  }

 private:
  quorbelui::testing::TemporaryFolder scratch_{"sim-standin"};
  std::filesystem::path home_ = scratch_ / "home";
  bool made_ = std::filesystem::create_directory(home_);
  ScopedVariable variable_{"QUORBELUI_SIM_STANDIN_HOME", home_.string()};
};

// `sim_standin app` on the bus of `busFolder`, ready once it printed "SIM-APP-READY <pid>".
class SimulatorAppProcess {
 public:
  SimulatorAppProcess(const std::filesystem::path& busFolder, std::vector<std::string> arguments = {}) {
    std::vector<std::string> argv{kSimStandin, "app"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env{"QUORBELUI_AX_DIR=" + busFolder.string()};
    for (char** e = environ; *e != nullptr; ++e)
      if (std::string(*e).rfind("QUORBELUI_AX_DIR=", 0) != 0) env.emplace_back(*e);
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
    if (posix_spawn(&pid_, kSimStandin.c_str(), &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    stdout_ = out[0];
    if (pid_ > 0) readReady();
  }
  ~SimulatorAppProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0) ::close(stdout_);
  }
  SimulatorAppProcess(const SimulatorAppProcess&) = delete;
  SimulatorAppProcess& operator=(const SimulatorAppProcess&) = delete;

  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }
  bool ready() const { return output_.find("SIM-APP-READY") != std::string::npos && output_.back() == '\n'; }

 private:
  void readReady() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ready() && std::chrono::steady_clock::now() < deadline) {
      pollfd readable{stdout_, POLLIN, 0};
      if (::poll(&readable, 1, 1000) <= 0) continue;
      char buffer[256];
      ssize_t got = ::read(stdout_, buffer, sizeof buffer);
      if (got <= 0) break;
      output_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  pid_t pid_ = -1;
  int stdout_ = -1;
  std::string output_;
};

}  // namespace quorbelui::cli::testing
