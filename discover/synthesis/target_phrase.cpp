#include "discover/synthesis/target_phrase.hpp"

namespace quorbelui::discover {

std::string_view targetPhrase(PackageLayout::Kind kind) {
  switch (kind) {
    case PackageLayout::Kind::executable: return "an executable";
    case PackageLayout::Kind::test: return "a test";
    case PackageLayout::Kind::macro: return "a macro";
    case PackageLayout::Kind::plugin: return "a plugin";
    case PackageLayout::Kind::library: break;
  }
  return "a library";
}

}  // namespace quorbelui::discover
