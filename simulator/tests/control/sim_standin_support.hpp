#pragma once
// The stand-in simulator tool for tests: a fresh state folder named in this
// process's environment (so children inherit it), its faults and the calls
// it logged; and the stand-in Simulator application as a child serving a
// given bus folder, ended by its pid.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "testing/build_paths.hpp"
#include "testing/ready_child_process.hpp"
#include "testing/temporary_folder.hpp"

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

// `sim_standin app` on the bus of `busFolder`, ready once it printed
// "SIM-APP-READY <pid>"; sent SIGTERM when the value goes.
class SimulatorAppProcess : public quorbelui::testing::ReadyChildProcess {
 public:
  SimulatorAppProcess(const std::filesystem::path& busFolder, std::vector<std::string> arguments = {})
      : ReadyChildProcess(command(std::move(arguments)), "SIM-APP-READY",
                          {"QUORBELUI_AX_DIR=" + busFolder.string()}, "QUORBELUI_AX_DIR=", SIGTERM) {}

 private:
  static std::vector<std::string> command(std::vector<std::string> arguments) {
    std::vector<std::string> argv{kSimStandin, "app"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
  }
};

}  // namespace quorbelui::cli::testing
