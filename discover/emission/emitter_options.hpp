#pragma once
// What the caller hands to the subject emission.

#include <optional>
#include <string>
#include <vector>

namespace quorbelui::discover::TypedSubjectEmitter {

struct Options {
  // As given on the command line, in order; the emission validates them.
  std::vector<std::string> imports;
  std::vector<std::string> testableImports;
  // The file that will be written.
  std::optional<std::string> outputPath;
  // The producing program and its release, written into the file's header.
  std::string generator;

  bool operator==(Options const&) const = default;
};

}  // namespace quorbelui::discover::TypedSubjectEmitter
