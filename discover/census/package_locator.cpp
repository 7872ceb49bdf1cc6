#include "discover/census/package_locator.hpp"

#include "discover/census/resolved_path.hpp"

namespace quorbelui::discover {
namespace {

constexpr std::string_view kPackageLocatorManifestName = "/Package.swift";

}  // namespace

const PackageLayout* PackageLocator::layout(const std::string& directory) {
  // Folders passed on the way up, which all get the answer found.
  std::vector<std::string> passed;
  std::shared_ptr<const PackageLayout> answer;
  std::string current = directory;
  for (;;) {
    if (auto known = byDirectory_.find(current); known != byDirectory_.end()) {
      answer = known->second;
      break;
    }
    passed.push_back(current);
    std::string manifest = current + std::string(kPackageLocatorManifestName);
    if (entryExists(manifest)) {
      bool tooLarge = false;
      if (std::optional<PackageLayout> loaded = PackageLayout::load(current, read_, &tooLarge))
        answer = std::make_shared<const PackageLayout>(std::move(*loaded));
      if (tooLarge) oversized_.push_back(manifest);
      break;
    }
    if (current.empty() || current == "/") break;
    current = parentPath(current);
  }
  for (std::string& folder : passed) byDirectory_.emplace(std::move(folder), answer);
  return answer.get();
}

}  // namespace quorbelui::discover
