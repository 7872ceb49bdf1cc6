// An owner for the tests: starts its arguments (an executable and its
// arguments) through the process guardian, writes "<guardian pid> <target pid>"
// on standard output and waits until it is killed.

#include <unistd.h>

#include <string>

#include "process-guardian/process/owned_command_process.hpp"

int main(int argc, char** argv) {
  using namespace quorbelui::guardian;
  if (argc < 2) return 2;
  LaunchRequest request{.executable = argv[1], .arguments = {argv + 2, argv + argc}, .directory = "/"};
  GuardianLaunch launch = OwnedCommandProcess::launchThroughGuardian(request);
  std::string line = std::to_string(launch.guardian->processIdentifier()) + " " +
                     std::to_string(launch.target->processIdentifier()) + "\n";
  if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
  for (;;) ::pause();
}
