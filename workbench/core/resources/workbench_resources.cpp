#include "workbench/core/resources/workbench_resources.hpp"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/foundation/file_error.hpp"

namespace quorbelui::workbench {

namespace fs = std::filesystem;

namespace {

constexpr const char* kInvalidDirectoryText = "The page bundle holds something other than a folder at ";
constexpr const char* kAmbiguousLayoutText = "The page bundle has no page folder, or two, in ";
constexpr const char* kInvalidPageText = "The page bundle's page is not a regular file: ";

// The layouts of a page folder inside a bundle folder, in the order tried.
const std::array<std::vector<const char*>, 2>& layouts() {
  static const std::array<std::vector<const char*>, 2> kLayouts{
      std::vector<const char*>{"Contents", "Resources", "Resources"}, std::vector<const char*>{"Resources"}};
  return kLayouts;
}

// The attributes of the path itself, a final link not followed; none when nothing is there.
std::optional<struct stat> attributes(const fs::path& path) {
  struct stat status;
  if (::lstat(path.c_str(), &status) == 0) return status;
  if (errno == ENOENT) return std::nullopt;
  throw foundation::FileError::cannotRead(path, errno);
}

}  // namespace

WorkbenchResourcesError::WorkbenchResourcesError(Case errorCase, const std::string& text)
    : Error(text), case_(errorCase) {}

WorkbenchResourcesError WorkbenchResourcesError::invalidDirectory(fs::path path) {
  return {Case::invalidDirectory, kInvalidDirectoryText + path.string()};
}
WorkbenchResourcesError WorkbenchResourcesError::missingOrAmbiguousLayout(fs::path bundle) {
  return {Case::missingOrAmbiguousLayout, kAmbiguousLayoutText + bundle.string()};
}
WorkbenchResourcesError WorkbenchResourcesError::invalidPage(fs::path path) {
  return {Case::invalidPage, kInvalidPageText + path.string()};
}

fs::path WorkbenchResources::directory(const fs::path& bundle) {
  const fs::path base = bundle.lexically_normal();
  std::vector<fs::path> candidates;
  for (const auto& layout : layouts()) {
    fs::path path = base;
    bool present = true;
    for (const char* component : layout) {
      path /= component;
      auto status = attributes(path);
      if (!status) {
        present = false;
        break;
      }
      if (!S_ISDIR(status->st_mode)) throw WorkbenchResourcesError::invalidDirectory(path);
    }
    if (present) candidates.push_back(path);
  }
  if (candidates.size() != 1) throw WorkbenchResourcesError::missingOrAmbiguousLayout(base);
  fs::path page = candidates.front() / pageFileName;
  auto status = attributes(page);
  if (!status) throw foundation::FileError::cannotRead(page, ENOENT);
  if (!S_ISREG(status->st_mode)) throw WorkbenchResourcesError::invalidPage(page);
  return candidates.front();
}

}  // namespace quorbelui::workbench
