#include "discover/command_line/census_run.hpp"

#include "discover/census/census_text.hpp"
#include "discover/scan/source_scan.hpp"
#include "discover/command_line/program_line.hpp"
#include "discover/command_line/resolve_root.hpp"

namespace quorbelui::discover {

std::string encodeCensus(const TypedCensus::Report& report, bool pretty) {
  return foundation::jsonDocument(report, pretty ? foundation::JsonStyle::pretty : foundation::JsonStyle::compact);
}

DiscoverExit runCensus(const DiscoverArguments::Census& census, const OutputWriter& out, const OutputWriter& err) {
  std::string root = resolveRoot(census.path);
  TypedCensus::Report report = TypedCensus::scan(root, std::nullopt).report;
  if (census.uncoveredOnly) report = report.uncoveredOnly();
  for (const std::string& diagnostic : report.diagnostics) err(programLine(diagnostic));
  out(census.summary ? TypedCensus::censusText(report) : encodeCensus(report, census.pretty));
  return DiscoverExit::pass;
}

}  // namespace quorbelui::discover
