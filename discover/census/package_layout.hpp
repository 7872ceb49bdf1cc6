#pragma once
// The targets of a Swift package, read from its manifest's text (never run),
// and the target whose folder holds a given file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "discover/census/source_text.hpp"

namespace quorbelui::discover {

struct PackageLayout {
  enum class Kind { library, executable, test, macro, plugin };

  struct Target {
    // As written in the manifest: the module name.
    std::string name;
    Kind kind = Kind::library;
    // Absolute, links resolved.
    std::string directory;
    bool operator==(const Target&) const = default;
  };

  // A target call as the manifest writes it.
  struct Declared {
    std::string name;
    Kind kind = Kind::library;
    std::optional<std::string> path;
    bool operator==(const Declared&) const = default;
  };

  // The folder holding the manifest, as it was passed in.
  std::string root;
  // In manifest order; a name may repeat.
  std::vector<Target> targets;

  bool operator==(const PackageLayout&) const = default;

  // The layout of root + "/Package.swift"; none when it cannot be read as UTF-8
  // text (tooLarge tells a manifest over the size limit apart).
  static std::optional<PackageLayout> load(const std::string& root, const SourceReader& read = readSourceText,
                                           bool* tooLarge = nullptr);
  // The target calls of a manifest's text, in source order.
  static std::vector<Declared> declaredTargets(std::string_view manifest);

  // The target with the longest folder that holds the (absolute, resolved)
  // file; the first in manifest order among equals.
  const Target* target(std::string_view file) const;
};

// "library", "executable", "test", "macro" or "plugin".
std::string_view packageKindName(PackageLayout::Kind kind);

}  // namespace quorbelui::discover
