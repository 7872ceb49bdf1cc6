#pragma once
// The walk of a project folder: every Swift file below it read once, with the
// package target that owns it.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "discover/census/package_layout.hpp"
#include "discover/census/source_text.hpp"

namespace quorbelui::discover {

// One file of a scan: its path as the report shows it and its whole text.
struct SourceFile {
  std::string path;
  std::string text;
};

// Report path of a source file to the target that owns it.
using TargetTable = std::unordered_map<std::string, PackageLayout::Target>;

struct SourceTree {
  std::vector<SourceFile> sources;
  TargetTable targetByFile;
  // Files passed over for their size, one line each, sorted by path.
  std::vector<std::string> notes;
};

// Walks the folder without following links to folders and without entering
// hidden entries or dependency and build folders; reads every file named
// "*.swift" (a link to a file included) except `excluding`, which must be a
// resolved path. Report paths are relative to the resolved root when inside
// it, else absolute. Fails with a DirectoryError when the root cannot be listed.
SourceTree walkSources(const std::string& root, const std::optional<std::string>& excluding,
                       const SourceReader& read = readSourceText);

}  // namespace quorbelui::discover
