#pragma once
// The scan of a project: every Swift file read once and reduced to facts,
// merged into the project index, and the census of its views derived from it.

#include <optional>
#include <string>
#include <vector>

#include "discover/census/census_report.hpp"
#include "discover/census/project_index.hpp"
#include "discover/census/source_text.hpp"
#include "discover/census/source_walk.hpp"

namespace quorbelui::discover::TypedCensus {

struct Scan {
  Report report;
  ProjectIndex index;
};

// Walks the folder (its standardized path, reported as given) and scans what
// it reads; `excluding` is a file to leave out, resolved here (through its
// folder when it does not exist yet). Fails with a DirectoryError when the
// folder cannot be listed. Files too large to read add a diagnostic each.
Scan scan(std::string const& root, std::optional<std::string> const& excluding,
          SourceReader const& read = readSourceText);

// Scans sources held in memory, with the table of their targets. Never fails.
Scan scan(std::string const& root, std::vector<SourceFile> sources, TargetTable targetByFile);

// One screen per view type of the index, covered when its simple name is an
// identifier of a file that names a scenario registration; sorted by file,
// line and name.
Report census(std::string const& root, ProjectIndex const& index);

}  // namespace quorbelui::discover::TypedCensus
