#pragma once
// The emit-subjects command: check the module names, scan the project without
// the output file, emit, write the file, report the diagnostics, print the summary.

#include <optional>
#include <string>

#include "discover/command_line/discover_arguments.hpp"
#include "discover/command_line/discover_exit.hpp"
#include "discover/command_line/discover_tool.hpp"
#include "discover/emission/emission_records.hpp"

namespace quorbelui::discover {

// The summary as one JSON document: sorted keys, indented when pretty, one final line feed.
std::string encodeSummary(TypedSubjectEmitter::Summary const& summary, bool pretty);

// Fails with the error of the module names, the root, the scan or the write,
// having written nothing to `out`.
DiscoverExit runEmission(DiscoverArguments::Emit const& emit, std::optional<std::string> const& generator,
                         OutputWriter const& out, OutputWriter const& err);

}  // namespace quorbelui::discover
