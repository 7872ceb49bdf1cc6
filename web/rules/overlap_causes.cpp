#include "web/rules/overlap_causes.hpp"

namespace quorbelui::web::WebLint {

bool isWithinPath(std::string_view path, std::string_view ancestor) {
  return path.starts_with(ancestor) && (path.size() == ancestor.size() || path[ancestor.size()] == '/');
}

bool OverlapCauses::isKnown(const SemanticNode& a, const SemanticNode& b) const {
  for (const auto& [first, second] : pairs_)
    if ((isWithinPath(a.structuralPath, first) && isWithinPath(b.structuralPath, second)) ||
        (isWithinPath(a.structuralPath, second) && isWithinPath(b.structuralPath, first)))
      return true;
  return false;
}

void OverlapCauses::add(const SemanticNode& a, const SemanticNode& b) {
  pairs_.emplace_back(a.structuralPath, b.structuralPath);
}

}  // namespace quorbelui::web::WebLint
