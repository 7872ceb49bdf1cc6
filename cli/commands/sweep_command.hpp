#pragma once
// Renders one scenario under a matrix of locales, colour schemes and dynamic
// type sizes and prints the judgement of every cell.

#include <string>
#include <vector>

#include "runtime/output/exit_code.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {

struct SweepCommand {
  std::string scenario;
  std::vector<std::string> locales;
  std::vector<std::string> colorSchemes;
  std::vector<std::string> dynamicTypeSizes;

  // couldNotVerify when a cell was not measured, else pass when every cell
  // passed, else quorbelFailed; the report is printed in every case.
  ExitCode run(const CommandEnvironment& environment, bool pretty) const;
};

}  // namespace quorbelui::cli
