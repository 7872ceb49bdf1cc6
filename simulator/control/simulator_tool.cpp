#include "simulator/control/simulator_tool.hpp"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "simulator/control/simulator_failure.hpp"
#include "platform/foundation/unicode.hpp"

namespace quorbelui::cli {
namespace {

namespace simulator_tool_texts {
constexpr std::string_view kSubcommand = "simctl";
constexpr std::string_view kNotAbsolute = "QUORBELUI_XCRUN is not an absolute path";
constexpr std::string_view kCannotStart = " cannot be started (";
constexpr std::string_view kCannotStartEnd = ")";
}  // namespace simulator_tool_texts

}  // namespace

std::filesystem::path SimulatorTool::executableFrom(const std::map<std::string, std::string>& environment) {
  auto named = environment.find(std::string(executableVariable));
  if (named == environment.end()) return std::filesystem::path(standardExecutable);
  std::filesystem::path executable(named->second);
  if (!executable.is_absolute())
    throw SimulatorRuntime::Failure::simctlUnavailable(std::string(simulator_tool_texts::kNotAbsolute));
  return executable;
}

BoundedCommand::Result SimulatorTool::run(const std::vector<std::string>& arguments, double limit) const {
  // A launch failure alone would not say which program was missing.
  if (::access(executable.c_str(), X_OK) != 0)
    throw SimulatorRuntime::Failure::simctlUnavailable(executable.string() +
                                                       std::string(simulator_tool_texts::kCannotStart) +
                                                       std::strerror(errno) +
                                                       std::string(simulator_tool_texts::kCannotStartEnd));
  BoundedCommand::Request request;
  request.executable = executable;
  request.arguments.push_back(std::string(simulator_tool_texts::kSubcommand));
  request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
  request.directory = root;
  request.timeLimit = limit;
  request.maxOutputBytes = timing.maxOutputBytes;
  request.captureStandardError = false;
  return BoundedCommand::run(request);
}

std::string SimulatorTool::failureDetail(const BoundedCommand::Result& result, std::string_view fallback) {
  std::string error = foundation::trimWhitespace(result.error);
  if (!error.empty()) return error;
  return std::string(fallback) + std::to_string(result.code);
}

}  // namespace quorbelui::cli
