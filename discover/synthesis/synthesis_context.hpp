#pragma once
// What the synthesizer knows of the project and of the file being generated.

#include <optional>
#include <string>
#include <vector>

#include "discover/census/project_index.hpp"

namespace quorbelui::discover {

struct SynthesisContext {
  // The scanned project; owned by the caller and outliving every use of the context.
  ProjectIndex const* index = nullptr;
  std::vector<std::string> imports;
  std::vector<std::string> testableImports;
  // The generated file's folder, in the form the index gives files in (relative
  // to the scanned root when inside it); absent without an output path.
  std::optional<std::string> outputDirectory;
  // Project types are built down to this nesting depth; aliases are followed below it.
  int maxDepth = 6;
};

// The path without its last component: "a/b/c" gives "a/b", "/a" gives "/",
// "a" gives "", and a trailing "/" is dropped first.
std::string deletingLastPathComponent(std::string const& path);

}  // namespace quorbelui::discover
