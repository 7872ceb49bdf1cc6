#pragma once
// Lists the names of the registered scenarios.

#include <string_view>

#include "runtime/output/exit_code.hpp"
#include "runtime/environment/command_environment.hpp"

namespace quorbelui::cli {

struct ListCommand {
  // Written to the error channel, without a line end, before the list of the
  // built-in demonstration catalogue.
  static constexpr std::string_view fallbackCatalogNote =
      "note: these are QuorbelUI's own demo scenarios, not this project's \u2014 the catalog is compiled into the "
      "binary. This binary is not this project's own runner, so any quorbel about them describes QuorbelUI's "
      "fixtures rather than your code. See docs/adoption.md.";

  // The sorted names as a JSON array; always pass.
  ExitCode run(const CommandEnvironment& environment, bool pretty) const;
};

}  // namespace quorbelui::cli
