#include "discover/census/source_walk.hpp"

#include <algorithm>
#include <array>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "discover/census/directory_error.hpp"
#include "discover/census/package_locator.hpp"
#include "discover/census/resolved_path.hpp"

namespace quorbelui::discover {
namespace {

// Dependency checkouts and build products, never walked.
constexpr std::array<std::string_view, 6> kSkippedNames{".build", ".git",     "DerivedData",
                                                        "Pods",   "Carthage", "node_modules"};
constexpr std::string_view kSwiftExtension = ".swift";
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool isSkipped(std::string_view name) {
  return name.front() == '.' || std::find(kSkippedNames.begin(), kSkippedNames.end(), name) != kSkippedNames.end();
}

// The extension is exactly "swift": something before the dot, nothing after.
bool isSwiftName(std::string_view name) {
  return name.size() > kSwiftExtension.size() && name.ends_with(kSwiftExtension);
}

// Whether the entry is a folder itself (not a link to one).
bool isFolderEntry(int folderFd, dirent const& entry) {
  if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_DIR;
  struct stat status {};
  return ::fstatat(folderFd, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
}

class Walk {
 public:
  Walk(const std::string& root, const std::optional<std::string>& excluding, const SourceReader& read)
      : excluding_(excluding), read_(read), locator_(read), resolvedRoot_(resolvedPath(root)) {}

  SourceTree run(const std::string& root) {
    int rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) throw DirectoryError::cannotList(root, errno);
    // Folders still to list, by path: one descriptor is open at a time.
    std::vector<std::string> pending;
    list(rootFd, root, pending);
    while (!pending.empty()) {
      std::string folder = std::move(pending.back());
      pending.pop_back();
      int fd = ::openat(AT_FDCWD, folder.c_str(), kFolderFlags);
      if (fd >= 0) list(fd, folder, pending);
    }
    for (std::string const& manifest : locator_.oversizedManifests())
      tree_.notes.push_back(tooLargeNote(reportPath(manifest)));
    // A manifest too large to read is also a Swift file too large to read.
    std::sort(tree_.notes.begin(), tree_.notes.end());
    tree_.notes.erase(std::unique(tree_.notes.begin(), tree_.notes.end()), tree_.notes.end());
    return std::move(tree_);
  }

 private:
  // Lists one folder, reading its Swift files and queueing its subfolders.
  void list(int fd, std::string const& folderPath, std::vector<std::string>& pending) {
    DIR* stream = ::fdopendir(fd);
    if (stream == nullptr) {
      ::close(fd);
      return;
    }
    // The folder's own resolved path, found at its first Swift file.
    std::optional<std::string> resolvedFolder;
    while (dirent* entry = ::readdir(stream)) {
      std::string_view name = entry->d_name;
      if (isSkipped(name)) continue;
      std::string path = joined(folderPath, name);
      if (isFolderEntry(fd, *entry)) {
        pending.push_back(std::move(path));
        continue;
      }
      if (!isSwiftName(name)) continue;
      // Only a link needs resolving by itself; a plain file lies in its resolved folder.
      if (entry->d_type == DT_REG) {
        if (!resolvedFolder) resolvedFolder = resolvedPath(folderPath);
        readSource(joined(*resolvedFolder, name));
      } else {
        readSource(resolvedPath(path));
      }
    }
    ::closedir(stream);
  }

  static std::string joined(std::string const& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
  }

  void readSource(std::string const& resolved) {
    if (excluding_ && resolved == *excluding_) return;
    SourceText source = read_(resolved);
    if (source.outcome == SourceText::Outcome::tooLarge) tree_.notes.push_back(tooLargeNote(reportPath(resolved)));
    if (source.outcome != SourceText::Outcome::read) return;
    std::string shown = reportPath(resolved);
    if (const PackageLayout* layout = locator_.layout(parentPath(resolved)))
      if (const PackageLayout::Target* target = layout->target(resolved)) tree_.targetByFile.emplace(shown, *target);
    tree_.sources.push_back({std::move(shown), std::move(source.text)});
  }

  std::string reportPath(std::string const& resolved) const { return reportedPath(resolvedRoot_, resolved); }

  const std::optional<std::string>& excluding_;
  const SourceReader& read_;
  PackageLocator locator_;
  std::string resolvedRoot_;
  SourceTree tree_;
};

}  // namespace

SourceTree walkSources(const std::string& root, const std::optional<std::string>& excluding, const SourceReader& read) {
  return Walk(root, excluding, read).run(root);
}

}  // namespace quorbelui::discover
