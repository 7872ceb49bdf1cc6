#pragma once
// Paths in the canonical form the scan records files in.

#include <string>

namespace quorbelui::discover {

// The path with symbolic links resolved (realpath(3)); a part that does not
// exist yet is resolved through the nearest folder above it that does, and
// the rest is kept as written. The path must be absolute.
std::string resolvedPath(const std::string& path);

// The resolved path relative to the resolved root when inside it, else
// unchanged: the form in which a scan reports its files.
std::string reportedPath(const std::string& resolvedRoot, const std::string& resolved);

// Any absolute path in that form for a scan of `root`; a relative one as it is.
std::string pathAsScanned(const std::string& root, const std::string& path);

// True when anything exists at the path, links followed.
bool entryExists(const std::string& path);

// The path without its last component ("/a" for "/a/b", "/" for "/a").
std::string parentPath(const std::string& path);

}  // namespace quorbelui::discover
