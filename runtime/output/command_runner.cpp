#include "runtime/output/command_runner.hpp"

#include <exception>
#include <string>
#include <string_view>

#include "platform/foundation/visible_text.hpp"

namespace quorbelui::cli::CommandRunner {
namespace {

constexpr std::string_view kErrorLead = "quorbelui: ";
constexpr std::string_view kUnknownFailure = "the command failed with an error that has no description";

// A description can quote outside text (a key of a malformed tree); its line
// breaks are written as escapes so that the error stays one line, and its
// other control characters so that it cannot drive the terminal.
std::string oneLine(std::string_view description) {
  std::string line;
  line.reserve(description.size());
  for (char c : description) {
    if (c == '\n')
      line += "\\n";
    else if (c == '\r')
      line += "\\r";
    else
      line += c;
  }
  return foundation::visibleText(line);
}

}  // namespace

std::string errorLine(std::string_view description) {
  return std::string(kErrorLead) + oneLine(description) + "\n";
}

ExitCode run(OutputSink& output, const std::function<ExitCode()>& body) {
  std::string description;
  try {
    return body();
  } catch (const std::exception& error) {
    description = error.what();
  } catch (...) {
    description = kUnknownFailure;
  }
  output.writeError(errorLine(description));
  return ExitCode::couldNotVerify;
}

}  // namespace quorbelui::cli::CommandRunner
