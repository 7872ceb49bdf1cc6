#include "discover/command_line/usage_error.hpp"

#include "discover/command_line/discover_arguments.hpp"

namespace quorbelui::discover {
namespace {

constexpr std::string_view kNoCommand = "no command given";
constexpr std::string_view kNeedsValue = " needs a value";
constexpr std::string_view kUnknownOption = "unknown option ";
constexpr std::string_view kFor = " for ";
constexpr std::string_view kNeedsPath = " needs a path";
constexpr std::string_view kTakesOnePath = " takes one path, got ";
constexpr std::string_view kNeedsOutput = "emit-subjects needs --output <file>";
constexpr std::string_view kUnknownCommand = "unknown command ";

std::string text(std::string_view a, std::string_view b = {}, std::string_view c = {}, std::string_view d = {}) {
  std::string out(a);
  out += b;
  out += c;
  out += d;
  return out;
}

}  // namespace

UsageError UsageError::noCommand() {
  return UsageError(Case::noCommand, text(kNoCommand, "\n", DiscoverArguments::usage));
}

UsageError UsageError::missingValue(std::string_view option) {
  return UsageError(Case::missingValue, text(option, kNeedsValue));
}

UsageError UsageError::unknownOption(std::string_view argument, std::string_view command) {
  return UsageError(Case::unknownOption, text(kUnknownOption, argument, kFor, command));
}

UsageError UsageError::missingPath(std::string_view command) {
  return UsageError(Case::missingPath, text(command, kNeedsPath));
}

UsageError UsageError::severalPaths(std::string_view command, std::size_t count) {
  return UsageError(Case::severalPaths, text(command, kTakesOnePath, std::to_string(count)));
}

UsageError UsageError::missingOutput() { return UsageError(Case::missingOutput, std::string(kNeedsOutput)); }

UsageError UsageError::unknownCommand(std::string_view command) {
  return UsageError(Case::unknownCommand, text(kUnknownCommand, command, "\n", DiscoverArguments::usage));
}

}  // namespace quorbelui::discover
