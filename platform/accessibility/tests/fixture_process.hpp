#pragma once
// The fixture application as a child of the test, serving a given bus
// folder. It is started with --print-ready and waited for until it prints
// "AX-READY <pid>"; it is killed when the value goes.

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/build_paths.hpp"
#include "testing/ready_child_process.hpp"

namespace quorbelui::platform::accessibility::testing {

class FixtureProcess : public quorbelui::testing::ReadyChildProcess {
 public:
  FixtureProcess(const std::filesystem::path& folder, std::vector<std::string> arguments,
                 std::vector<std::string> environment = {})
      : ReadyChildProcess(command(std::move(arguments)), "AX-READY",
                          withBus(folder, std::move(environment)), "QUORBELUI_AX_", SIGKILL) {}

 private:
  static std::vector<std::string> command(std::vector<std::string> arguments) {
    std::vector<std::string> argv{quorbelui::testing::binaryDir() + "/test-programs/ax_fixture", "--print-ready"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
  }
  static std::vector<std::string> withBus(const std::filesystem::path& folder, std::vector<std::string> environment) {
    environment.insert(environment.begin(), "QUORBELUI_AX_DIR=" + folder.string());
    return environment;
  }
};

}  // namespace quorbelui::platform::accessibility::testing
