#include "web/snapshot/clip_path_regions.hpp"

#include <unordered_map>

#include "web/snapshot/computed_styles.hpp"
#include "web/snapshot/snapshot_readers.hpp"

namespace quorbelui::web {
namespace {

constexpr std::string_view kClipPathTag = "clippath";
constexpr std::string_view kUrlPrefix = "url(";

std::string_view trimmedQuotes(std::string_view value) {
  while (!value.empty() && (value.front() == '"' || value.front() == '\'' || value.front() == ' '))
    value.remove_prefix(1);
  while (!value.empty() && (value.back() == '"' || value.back() == '\'' || value.back() == ' ')) value.remove_suffix(1);
  return value;
}

// A clip path measured in units of the bounding box of the element it clips is laid out in those units, not where
// the element stands.
bool usesBoundingBoxUnits(const ElementAttributes& attributes) {
  for (const char* name : {"clipPathUnits", "clippathunits"}) {
    auto it = attributes.find(name);
    if (it != attributes.end() && trimmedQuotes(it->second) == "objectBoundingBox") return true;
  }
  return false;
}

// Per clipPath element: the bounds of the boxes laid out inside it. Parents come before their children.
std::unordered_map<std::size_t, Rect> laidOutShapes(const std::vector<std::int64_t>& parents,
                                                    const std::vector<std::string>& names, const LayoutByNode& layout) {
  std::vector<std::optional<std::size_t>> owner(parents.size());
  std::unordered_map<std::size_t, Rect> bounds;
  for (std::size_t i = 0; i < parents.size(); ++i) {
    if (parents[i] < 0) continue;
    auto parent = static_cast<std::size_t>(parents[i]);
    owner[i] = names[parent] == kClipPathTag ? std::optional<std::size_t>(parent) : owner[parent];
    if (!owner[i] || !layout[i] || layout[i]->rect.isEmpty()) continue;
    auto [it, fresh] = bounds.emplace(*owner[i], layout[i]->rect);
    if (!fresh) it->second = unionFragment(it->second, layout[i]->rect);
  }
  return bounds;
}

}  // namespace

std::optional<std::string> clipPathReference(std::string_view clipPath) {
  if (!clipPath.starts_with(kUrlPrefix) || !clipPath.ends_with(")")) return std::nullopt;
  std::string_view target = trimmedQuotes(clipPath.substr(kUrlPrefix.size(), clipPath.size() - kUrlPrefix.size() - 1));
  std::size_t hash = target.rfind('#');
  if (hash == std::string_view::npos || hash + 1 == target.size()) return std::nullopt;
  return std::string(target.substr(hash + 1));
}

std::vector<std::optional<Rect>> clipPathRegions(const std::vector<std::int64_t>& parents,
                                                 const std::vector<std::string>& names,
                                                 const std::vector<ElementAttributes>& attributes,
                                                 const LayoutByNode& layout) {
  std::vector<std::optional<Rect>> regions(parents.size());
  std::unordered_map<std::string, std::size_t> clipPaths;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] != kClipPathTag || usesBoundingBoxUnits(attributes[i])) continue;
    if (auto id = attributes[i].find("id"); id != attributes[i].end()) clipPaths.emplace(id->second, i);
  }
  if (clipPaths.empty()) return regions;
  std::unordered_map<std::size_t, Rect> shapes = laidOutShapes(parents, names, layout);
  for (std::size_t i = 0; i < parents.size(); ++i) {
    if (!layout[i] || layout[i]->styles[style::transform] != "none") continue;
    std::optional<std::string> reference = clipPathReference(layout[i]->styles[style::clipPath]);
    if (!reference) continue;
    auto clipPath = clipPaths.find(*reference);
    if (clipPath == clipPaths.end()) continue;
    if (auto region = shapes.find(clipPath->second); region != shapes.end()) regions[i] = region->second;
  }
  return regions;
}

}  // namespace quorbelui::web
