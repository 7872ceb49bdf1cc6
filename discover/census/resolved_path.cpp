#include "discover/census/resolved_path.hpp"

#include <climits>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>

namespace quorbelui::discover {
namespace {

std::string realPath(const std::string& path, bool& resolved) {
  char buffer[PATH_MAX];
  resolved = ::realpath(path.c_str(), buffer) != nullptr;
  return resolved ? std::string(buffer) : std::string();
}

}  // namespace

std::string resolvedPath(const std::string& path) {
  bool resolved = false;
  std::string real = realPath(path, resolved);
  if (resolved) return real;
  // Walk up to the first folder that resolves, then put the rest back.
  std::vector<std::string> rest;
  std::string current = path;
  while (!current.empty() && current != "/") {
    std::size_t slash = current.find_last_of('/');
    rest.push_back(current.substr(slash + 1));
    current = parentPath(current);
    real = realPath(current, resolved);
    if (resolved) break;
  }
  if (!resolved) return path;
  for (auto part = rest.rbegin(); part != rest.rend(); ++part) {
    if (part->empty()) continue;
    if (real.back() != '/') real += '/';
    real += *part;
  }
  return real;
}

std::string reportedPath(const std::string& resolvedRoot, const std::string& resolved) {
  bool inside = resolved.size() > resolvedRoot.size() + 1 && resolved.starts_with(resolvedRoot) &&
                resolved[resolvedRoot.size()] == '/';
  return inside ? resolved.substr(resolvedRoot.size() + 1) : resolved;
}

std::string pathAsScanned(const std::string& root, const std::string& path) {
  if (!path.starts_with('/') || !root.starts_with('/')) return path;
  return reportedPath(resolvedPath(root), resolvedPath(path));
}

bool entryExists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

std::string parentPath(const std::string& path) {
  std::size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  std::size_t slash = path.find_last_of('/', end - 1);
  if (slash == std::string::npos) return std::string();
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace quorbelui::discover
