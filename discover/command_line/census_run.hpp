#pragma once
// The census command: scan the project, report the diagnostics, print the census.

#include <string>

#include "discover/census/census_report.hpp"
#include "discover/command_line/discover_arguments.hpp"
#include "discover/command_line/discover_exit.hpp"
#include "discover/command_line/discover_tool.hpp"

namespace quorbelui::discover {

// The report as one JSON document: sorted keys, indented when pretty, one final line feed.
std::string encodeCensus(const TypedCensus::Report& report, bool pretty);

// Writes the diagnostic lines to `err`, then the one document to `out`. Fails
// with the error of the root, the scan or the encoding, having written no document.
DiscoverExit runCensus(const DiscoverArguments::Census& census, const OutputWriter& out, const OutputWriter& err);

}  // namespace quorbelui::discover
