#pragma once
// The fingerprint of a consumer's sources: one SHA-256 over the paths and
// contents of every relevant file of the project, of the local package
// dependencies outside it, and of the project manifest. Build outputs,
// version-control data and dependency caches are skipped by name. The scan
// is bounded in entries, bytes and time, and can be cancelled; files are
// read and hashed by a few threads at once, `shouldStop` asked by one at a
// time.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorbelui::cli::SourceScan {

struct Budget {
  std::int64_t maxBytes = 268435456;  // 256 MiB of file content
  std::int64_t maxEntries = 100000;   // file-system entries, in all roots
  double seconds = 10;
};

// Lower-case hexadecimal SHA-256 (64 digits). Each label and each content is
// length-prefixed, so no two different trees share a digest; a dangling link
// contributes its path and a marker that no content can imitate. Throws
// RunnerBrokerFailure ("consumer source scan exceeds budget or was
// cancelled; outcome unavailable", "cannot inspect consumer sources") or the
// FileError of a file that cannot be read.
std::string sourceFingerprint(const std::filesystem::path& projectRoot, const Budget& budget,
                              const std::function<bool()>& shouldStop);

// Whether the folder holds a project marker ("Package.swift", "package.json",
// "pyproject.toml", "Podfile", "Makefile", "CMakeLists.txt", "*.xcodeproj",
// "*.xcworkspace"); answers are kept in the cache by path.
bool isProjectDirectory(const std::filesystem::path& folder, std::map<std::string, bool>& cache);

// The `path:` of every `.package(…)` of a package manifest's text, in order.
std::vector<std::string> localPackagePaths(std::string_view manifest);

}  // namespace quorbelui::cli::SourceScan
