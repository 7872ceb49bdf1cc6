#pragma once
// Runs a program as a child process with the given standard input and
// collects its standard output, standard error and exit status.

#include <string>
#include <vector>

namespace quorbelui::cli::testing {

struct ChildResult {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or 128 + signal when killed
};

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& input = {});

}  // namespace quorbelui::cli::testing
