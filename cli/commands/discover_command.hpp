#pragma once
// The body of `quorbelui discover`: the census of a code base's views, or a
// file of render subjects for them, from the companion program
// quorbelui-discover when it can answer, else from the program's own lexical
// census and emitter after a one-line notice.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/output/exit_code.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {

struct DiscoverCommand {
  using Locator = std::function<std::optional<std::filesystem::path>()>;
  // quorbelui-discover beside this program's executable.
  static std::optional<std::filesystem::path> defaultLocator();

  std::string path = ".";
  bool uncoveredOnly = false;
  std::optional<std::string> emitSubjects;
  std::vector<std::string> imports;
  std::vector<std::string> testableImports;
  Locator locateHelper = defaultLocator;

  // pass whether or not views are uncovered; couldNotVerify when the
  // companion program could not produce its output, or with one
  // "quorbelui: " line for an error.
  ExitCode run(const CommandEnvironment& environment, bool pretty, bool summary) const;
};

}  // namespace quorbelui::cli
