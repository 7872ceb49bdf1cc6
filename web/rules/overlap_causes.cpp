#include "web/rules/overlap_causes.hpp"

#include "web/rules/web_attributes.hpp"

namespace quorbelui::web::WebLint {
namespace {

// The block whose lines hold the node: the block of its inline formatting context, else the node itself.
std::string blockOf(const SemanticNode& node) {
  const std::string* context = stringAttribute(node, keys::inlineFormattingContext);
  if (context && !context->empty()) return "inline/" + *context;
  return node.structuralPath;
}

// The path and each of its ancestors' paths, the path itself first.
std::vector<std::string_view> selfAndAncestors(std::string_view path) {
  std::vector<std::string_view> paths{path};
  for (std::size_t slash = path.rfind('/'); slash != std::string_view::npos && slash > 0;
       slash = path.rfind('/', slash - 1))
    paths.push_back(path.substr(0, slash));
  return paths;
}

}  // namespace

bool isWithinPath(std::string_view path, std::string_view ancestor) {
  return path.starts_with(ancestor) && (path.size() == ancestor.size() || path[ancestor.size()] == '/');
}

bool OverlapCauses::isKnown(const SemanticNode& a, const SemanticNode& b) const {
  if (partners_.empty()) return false;
  const std::vector<std::string_view> outerOfB = selfAndAncestors(b.structuralPath);
  for (std::string_view outerOfA : selfAndAncestors(a.structuralPath)) {
    const auto found = partners_.find(outerOfA);
    if (found == partners_.end()) continue;
    for (std::string_view candidate : outerOfB)
      if (found->second.contains(candidate)) return true;
  }
  return false;
}

void OverlapCauses::add(const SemanticNode& a, const SemanticNode& b) {
  partners_[a.structuralPath].insert(b.structuralPath);
  partners_[b.structuralPath].insert(a.structuralPath);
}

bool OverlapCauses::isReportedBlock(const SemanticNode& a, const SemanticNode& b) const {
  return reportedBlocks_.contains({blockOf(a), blockOf(b)});
}

void OverlapCauses::addReported(const SemanticNode& a, const SemanticNode& b) {
  reportedBlocks_.emplace(blockOf(a), blockOf(b));
  reportedBlocks_.emplace(blockOf(b), blockOf(a));
}

}  // namespace quorbelui::web::WebLint
