#pragma once
// The simulator control tool: which program it is, and one bounded run of it
// with "simctl" first, in the caller's root folder, standard error not
// captured.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/process/bounded_command.hpp"
#include "simulator/control/simulator_timing.hpp"

namespace quorbelui::cli {

struct SimulatorTool {
  // Names the tool in place of the standard one.
  static constexpr std::string_view executableVariable = "QUORBELUI_XCRUN";
  static constexpr std::string_view standardExecutable = "/usr/bin/xcrun";

  std::filesystem::path executable;
  std::filesystem::path root;
  SimulatorTiming timing;

  // The tool `environment` names under QUORBELUI_XCRUN, else /usr/bin/xcrun.
  // A relative name throws Failure::simctlUnavailable.
  static std::filesystem::path executableFrom(const std::map<std::string, std::string>& environment);

  // "simctl" and the arguments, bounded by `limit` seconds. Throws
  // Failure::simctlUnavailable naming the executable when it cannot be
  // run, else what BoundedCommand::run throws.
  BoundedCommand::Result run(const std::vector<std::string>& arguments, double limit) const;

  // Why a run failed: its standard error trimmed, else `fallback` and the status.
  static std::string failureDetail(const BoundedCommand::Result& result, std::string_view fallback);
};

}  // namespace quorbelui::cli
