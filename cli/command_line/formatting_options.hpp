#pragma once
// The --pretty and --summary flags that most subcommands include whole.

#include "cli/command_line/command_line.hpp"

namespace quorbelui::cli {

struct FormattingOptions {
  bool pretty = false;
  bool summary = false;

  void declare(CommandDeclaration& declaration);
};

}  // namespace quorbelui::cli
