#include "cli/command_line/command_runner.hpp"

#include <exception>
#include <string>
#include <string_view>

namespace quorbelui::cli::CommandRunner {
namespace {

constexpr std::string_view kErrorLead = "quorbelui: ";
constexpr std::string_view kUnknownFailure = "the command failed with an error that has no description";

// A description can quote outside text (a key of a malformed tree); its line
// breaks are written as escapes so that the error stays one line.
std::string oneLine(std::string_view description) {
  std::string line;
  line.reserve(description.size());
  for (char c : description) {
    if (c == '\n') line += "\\n";
    else if (c == '\r') line += "\\r";
    else line += c;
  }
  return line;
}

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
  output.writeError(std::string(kErrorLead) + oneLine(description) + "\n");
  return ExitCode::couldNotVerify;
}

}  // namespace quorbelui::cli::CommandRunner
