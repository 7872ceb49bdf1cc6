#pragma once
// Finds the package that owns a folder by walking up to the nearest manifest,
// remembering every answer (no package included) for the rest of a scan.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "discover/census/package_layout.hpp"
#include "discover/census/source_text.hpp"

namespace quorbelui::discover {

class PackageLocator {
 public:
  explicit PackageLocator(SourceReader read = readSourceText) : read_(std::move(read)) {}

  // The layout of the nearest package at or above the folder, or null. The
  // folder string is used as given, without normalisation.
  const PackageLayout* layout(const std::string& directory);

  // Manifests passed over because they are larger than the limit, in the order met.
  const std::vector<std::string>& oversizedManifests() const { return oversized_; }

 private:
  SourceReader read_;
  std::unordered_map<std::string, std::shared_ptr<const PackageLayout>> byDirectory_;
  std::vector<std::string> oversized_;
};

}  // namespace quorbelui::discover
