#include "cli/command_runner.hpp"

#include <exception>
#include <string>
#include <string_view>

namespace quorbelui::cli::CommandRunner {
namespace {

constexpr std::string_view kErrorLead = "quorbelui: ";
constexpr std::string_view kUnknownFailure = "the command failed with an error that has no description";

}  // namespace

ExitCode run(OutputSink& output, const std::function<ExitCode()>& body) {
  std::string description;
  try {
    return body();
  } catch (const std::exception& error) {
    description = error.what();
  } catch (...) {
    description = kUnknownFailure;
  }
  output.writeError(std::string(kErrorLead) + description + "\n");
  return ExitCode::couldNotVerify;
}

}  // namespace quorbelui::cli::CommandRunner
