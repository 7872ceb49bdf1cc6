#include "discover/command_line/discover_arguments.hpp"

#include <cstddef>
#include <optional>

#include "discover/command_line/usage_error.hpp"

namespace quorbelui::discover {
namespace {

constexpr std::string_view kUsage =
    "usage: quorbelui-discover census <path> [--uncovered-only] [--summary] [--pretty]\n"
    "       quorbelui-discover emit-subjects <path> --output <file> [--import <Module>]...\n"
    "           [--testable-import <Module>]... [--summary] [--pretty]\n"
    "       quorbelui-discover --version | --help";

constexpr std::string_view kCensus = "census";
constexpr std::string_view kEmitSubjects = "emit-subjects";

bool isHelpWord(std::string_view word) { return word == "--help" || word == "-h" || word == "help"; }
bool isOption(std::string_view word) { return word.starts_with("--"); }

// What the words after the command word set.
struct Gathered {
  bool uncoveredOnly = false;
  bool summary = false;
  bool pretty = false;
  std::optional<std::string> output;
  std::vector<std::string> imports;
  std::vector<std::string> testableImports;
  std::vector<std::string> paths;
};

Gathered gather(const std::vector<std::string>& arguments, std::string_view command) {
  Gathered out;
  bool emit = command == kEmitSubjects;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= arguments.size() || isOption(arguments[i + 1])) throw UsageError::missingValue(word);
      return arguments[++i];
    };
    if (word == "--summary")
      out.summary = true;
    else if (word == "--pretty")
      out.pretty = true;
    else if (word == "--uncovered-only" && command == kCensus)
      out.uncoveredOnly = true;
    else if (emit && word == "--output")
      out.output = value();
    else if (emit && word == "--import")
      out.imports.push_back(value());
    else if (emit && word == "--testable-import")
      out.testableImports.push_back(value());
    else if (isOption(word))
      throw UsageError::unknownOption(word, command);
    else
      out.paths.push_back(word);
  }
  return out;
}

}  // namespace

const std::string_view DiscoverArguments::usage = kUsage;

DiscoverArguments DiscoverArguments::parse(const std::vector<std::string>& arguments) {
  if (arguments.empty()) throw UsageError::noCommand();
  const std::string& command = arguments.front();
  if (isHelpWord(command)) return {Help{}};
  if (command == "--version") return {Version{}};
  Gathered gathered = gather(arguments, command);
  if (gathered.paths.empty()) throw UsageError::missingPath(command);
  if (gathered.paths.size() > 1) throw UsageError::severalPaths(command, gathered.paths.size());
  std::string& path = gathered.paths.front();
  if (command == kCensus) return {Census{std::move(path), gathered.uncoveredOnly, gathered.summary, gathered.pretty}};
  if (command == kEmitSubjects) {
    if (!gathered.output) throw UsageError::missingOutput();
    return {Emit{std::move(path), std::move(*gathered.output), std::move(gathered.imports),
                 std::move(gathered.testableImports), gathered.summary, gathered.pretty}};
  }
  throw UsageError::unknownCommand(command);
}

}  // namespace quorbelui::discover
