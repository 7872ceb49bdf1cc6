// A stand-in for the simulator control tool and the Simulator application,
// for tests of the simulator runtime; never installed.
//
//   sim_standin simctl <command> ...     the tool's command line (see simctl_command.hpp)
//   sim_standin app [--window-scale S]   the Simulator application on the accessibility bus
//
// Both keep their devices in the state folder named by
// QUORBELUI_SIM_STANDIN_HOME (devices.json, calls.jsonl, faults.json). Bad
// input gives one line on standard error and status 2, the state untouched.

#include <cstdio>
#include <string>
#include <vector>

#include "simulator/tests/programs/sim_standin/simctl_command.hpp"
#include "simulator/tests/programs/sim_standin/simulator_app.hpp"
#include "simulator/tests/programs/sim_standin/standin_error.hpp"

namespace {

constexpr int kBadInputStatus = 2;

int runTool(const std::vector<std::string>& arguments) {
  using namespace quorbelui::sim_standin;
  StandinHome home = StandinHome::fromEnvironment();
  logCall(home, arguments);
  std::vector<std::string> command(arguments.begin() + 1, arguments.end());
  Fault fault = faultFor(home, faultCommand(command));
  actOutCommonFault(fault);
  std::string output = runSimctl(command, DeviceStore(home), fault);
  std::fwrite(output.data(), 1, output.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// One line, whatever the error's text holds.
void reportError(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  try {
    if (!arguments.empty() && arguments[0] == "simctl") return runTool(arguments);
    if (!arguments.empty() && arguments[0] == "app")
      return quorbelui::sim_standin::runSimulatorApp(std::vector<std::string>(argv, argv + argc));
    throw quorbelui::sim_standin::StandinError::usage("sim_standin simctl <command> ... | sim_standin app [--window-scale S]");
  } catch (const std::exception& error) {
    reportError(error.what());
    return kBadInputStatus;
  }
}
