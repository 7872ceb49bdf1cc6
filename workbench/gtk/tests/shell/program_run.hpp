#pragma once
// Test support: the built workbench program run as a child process with a
// private HOME and data folder, its standard error kept in a file; as a
// person runs it, without a superuser's rights, when asked.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/foundation/file_io.hpp"
#include "testing/build_paths.hpp"
#include "testing/unprivileged_child.hpp"

extern char** environ;

namespace quorbelui::workbench::gui_test {

inline std::filesystem::path builtProgram() {
  return std::filesystem::path(::quorbelui::testing::binaryDir()) / "QuorbelUI.app/Contents/MacOS/QuorbelUIWorkbench";
}

// One run of a program with a private HOME and data folder and the given
// further variables ("NAME=value"), its standard output and standard error
// kept in files. `unprivileged`: a superuser's run is the unprivileged
// user's, with the scratch folder and a copy of the display's authority
// handed to that user.
class ProgramRun {
 public:
  ProgramRun(const std::filesystem::path& program, const std::vector<std::string>& arguments,
             const std::filesystem::path& scratch, const std::vector<std::string>& variables = {},
             bool unprivileged = false)
      : output_(scratch / "stdout.txt"), errors_(scratch / "stderr.txt") {
    const bool dropRights = unprivileged && ::geteuid() == 0;
    std::vector<std::string> environment;
    auto replaced = [&](std::string_view entry) {
      if (entry.starts_with("HOME=") || entry.starts_with("XDG_DATA_HOME=")) return true;
      for (const auto& variable : variables)
        if (entry.starts_with(variable.substr(0, variable.find('=') + 1))) return true;
      return false;
    };
    for (char** entry = environ; *entry != nullptr; ++entry)
      if (!replaced(*entry)) environment.emplace_back(*entry);
    environment.push_back("HOME=" + (scratch / "home").string());
    environment.push_back("XDG_DATA_HOME=" + (scratch / "data").string());
    environment.insert(environment.end(), variables.begin(), variables.end());
    std::filesystem::create_directories(scratch / "home");
    if (dropRights) handOver(scratch, environment);
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argvPointers, envPointers;
    for (auto& a : argv) argvPointers.push_back(a.data());
    argvPointers.push_back(nullptr);
    for (auto& e : environment) envPointers.push_back(e.data());
    envPointers.push_back(nullptr);
    if (dropRights) {
      startUnprivileged(argv[0], argvPointers.data(), envPointers.data());
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int error = posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start " + argv[0]);
  }
  ~ProgramRun() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  std::string output() const { return readKept(output_); }
  std::string errors() const { return readKept(errors_); }
  // Polls until the condition holds or the program has ended; a minute at most.
  bool waitFor(const std::function<bool()>& condition) {
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         std::chrono::steady_clock::now() < until;) {
      if (condition()) return true;
      if (exited()) return condition();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool exited() {
    if (status_) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return status_.has_value();
  }
  // The exit status, or -1 when a signal ended the program; the program
  // is given a minute.
  int exitStatus() {
    waitFor([] { return false; });
    if (!exited()) return -2;
    return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
  }
  void signal(int number) const { ::kill(pid_, number); }
  pid_t pid() const { return pid_; }

 private:
  // Gives the scratch folder and a copy of the display's authority file to
  // the unprivileged user.
  void handOver(const std::filesystem::path& scratch, std::vector<std::string>& environment) {
    if (const char* authority = std::getenv("XAUTHORITY"); authority != nullptr && *authority != 0) {
      const std::filesystem::path copy = scratch / "xauthority";
      std::filesystem::copy_file(authority, copy, std::filesystem::copy_options::overwrite_existing);
      std::erase_if(environment, [](const std::string& entry) { return entry.starts_with("XAUTHORITY="); });
      environment.push_back("XAUTHORITY=" + copy.string());
    }
    for (const std::filesystem::path& file : {output_, errors_}) foundation::writeFileAtomically(file, "", 0600);
    std::vector<std::filesystem::path> owned{scratch};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch)) owned.push_back(entry.path());
    for (const auto& path : owned)
      if (::lchown(path.c_str(), ::quorbelui::testing::kNobody, ::quorbelui::testing::kNobody) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot hand over " + path.string());
  }

  void startUnprivileged(const std::string& program, char* const* argv, char* const* envp) {
    pid_ = ::fork();
    if (pid_ < 0) throw std::system_error(errno, std::generic_category(), "cannot start " + program);
    if (pid_ > 0) return;
    const int out = ::open(output_.c_str(), O_WRONLY | O_TRUNC);
    const int err = ::open(errors_.c_str(), O_WRONLY | O_TRUNC);
    if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0 ||
        ::setgroups(0, nullptr) != 0 || ::setgid(::quorbelui::testing::kNobody) != 0 ||
        ::setuid(::quorbelui::testing::kNobody) != 0)
      ::_exit(::quorbelui::testing::kCannotDropPrivileges);
    ::execve(program.c_str(), argv, envp);
    ::_exit(127);
  }

  static std::string readKept(const std::filesystem::path& file) {
    try {
      return foundation::readFile(file, 1 << 20);
    } catch (const std::exception&) {
      return "";
    }
  }

  std::filesystem::path output_;
  std::filesystem::path errors_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

}  // namespace quorbelui::workbench::gui_test
