#pragma once
// Runs the built discover program as a child process in a given folder and
// collects its standard output, standard error and exit status.

#include <string>
#include <vector>

namespace quorbelui::discover::testing {

struct ProgramRun {
  std::string out;
  std::string err;
  int status = -1;
};

ProgramRun runDiscover(const std::vector<std::string>& arguments, const std::string& workingDirectory);

}  // namespace quorbelui::discover::testing
