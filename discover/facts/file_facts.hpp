#pragma once
// Everything one Swift source file declares, collected in one walk.

#include <string>
#include <vector>

#include "discover/facts/declaration_facts.hpp"

namespace quorbelui::discover {

struct FileFacts {
  std::string path;             // copied into every `file` field and into diagnostics
  std::vector<TypeDecl> types;  // in the order they begin, an enclosing type before its nested ones
  std::vector<ExtensionDecl> extensions;
  std::vector<AliasDecl> aliases;
  std::vector<FixtureMember> fixtures;
  SortedNames identifiers;               // identifier texts of the whole file
  std::vector<std::string> diagnostics;  // fixture members that are ignored, in the order met

  // Parses `source` and walks it once; never fails.
  static FileFacts collect(std::string path, std::string source);
};

}  // namespace quorbelui::discover
