#include "kernel/tree_diff.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace quorbelui::TreeDiff {
namespace {

bool framesDiffer(const Rect& a, const Rect& b) {
  return !(a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height);
}

bool numbersDiffer(const std::optional<double>& a, const std::optional<double>& b) {
  if (a.has_value() != b.has_value()) return true;
  return a && !(*a == *b);
}

std::optional<AttributeValue> number(const std::optional<double>& value) {
  if (!value) return std::nullopt;
  return AttributeValue(*value);
}

void appendTextMetricsChanges(const SemanticNode& b, const SemanticNode& a, std::vector<AttributeChange>& out) {
  const auto& mb = b.textMetrics;
  const auto& ma = a.textMetrics;
  if (!mb && !ma) return;
  auto fields = [](const std::optional<TextMetrics>& m) {
    std::array<std::optional<double>, 3> values;
    if (m) values = {m->intrinsicWidth, static_cast<double>(m->renderedLineCount), static_cast<double>(m->idealLineCount)};
    return values;
  };
  const std::array<std::string_view, 3> keys = {AttributeChange::intrinsicWidthKey,
                                                AttributeChange::renderedLineCountKey,
                                                AttributeChange::idealLineCountKey};
  if (mb && ma && mb->intrinsicWidth == ma->intrinsicWidth && mb->renderedLineCount == ma->renderedLineCount &&
      mb->idealLineCount == ma->idealLineCount)
    return;
  auto fb = fields(mb);
  auto fa = fields(ma);
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (numbersDiffer(fb[i], fa[i])) out.push_back({std::string(keys[i]), number(fb[i]), number(fa[i])});
}

void appendAttributeEntryChanges(const SemanticNode& b, const SemanticNode& a, std::vector<AttributeChange>& out) {
  auto ib = b.attributes.begin();
  auto ia = a.attributes.begin();
  while (ib != b.attributes.end() || ia != a.attributes.end()) {
    if (ia == a.attributes.end() || (ib != b.attributes.end() && ib->first < ia->first)) {
      out.push_back({AttributeChange::attributeKey(ib->first), ib->second, std::nullopt});
      ++ib;
    } else if (ib == b.attributes.end() || ia->first < ib->first) {
      out.push_back({AttributeChange::attributeKey(ia->first), std::nullopt, ia->second});
      ++ia;
    } else {
      if (!(ib->second == ia->second)) out.push_back({AttributeChange::attributeKey(ib->first), ib->second, ia->second});
      ++ib;
      ++ia;
    }
  }
}

void sortByKey(std::vector<AttributeChange>& changes) {
  std::sort(changes.begin(), changes.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
}

struct Pair {
  const SemanticNode* before;
  const SemanticNode* after;
  NodePath path;
  std::optional<AttributeChange> childIndex;
};

// Appends the move and change of a matched pair, then its removed and added
// children; returns its matched children in the before tree's order.
std::vector<Pair> visit(const Pair& pair, TreeDelta& delta) {
  const SemanticNode& b = *pair.before;
  const SemanticNode& a = *pair.after;
  if (framesDiffer(b.frame, a.frame)) delta.moved.push_back({pair.path, b.frame, a.frame});
  std::vector<AttributeChange> changes;
  if (pair.childIndex) changes.push_back(*pair.childIndex);
  for (auto& change : attributeChanges(b, a)) changes.push_back(std::move(change));
  sortByKey(changes);
  if (!changes.empty()) delta.changed.push_back({pair.path, std::move(changes)});

  const auto segmentsB = childSegments(b);
  const auto segmentsA = childSegments(a);
  std::unordered_map<std::string, std::size_t> positionB, positionA;
  for (std::size_t i = 0; i < segmentsB.size(); ++i) positionB.emplace(segmentsB[i], i);
  for (std::size_t i = 0; i < segmentsA.size(); ++i) positionA.emplace(segmentsA[i], i);

  std::vector<std::string> matchedB, matchedA;
  for (const auto& segment : segmentsB) {
    if (positionA.contains(segment)) matchedB.push_back(segment);
    else delta.removed.push_back(pair.path.appending(segment));
  }
  for (std::size_t i = 0; i < segmentsA.size(); ++i) {
    if (positionB.contains(segmentsA[i])) matchedA.push_back(segmentsA[i]);
    else delta.added.push_back({pair.path.appending(segmentsA[i]), static_cast<std::int64_t>(i), a.children[i]});
  }
  const bool reordered = matchedB != matchedA;

  std::vector<Pair> matched;
  for (const auto& segment : matchedB) {
    std::size_t ib = positionB.at(segment);
    std::size_t ia = positionA.at(segment);
    Pair child{&b.children[ib], &a.children[ia], pair.path.appending(segment), std::nullopt};
    if (reordered)
      child.childIndex = AttributeChange{std::string(AttributeChange::childIndexKey),
                                         AttributeValue(static_cast<double>(ib)),
                                         AttributeValue(static_cast<double>(ia))};
    matched.push_back(std::move(child));
  }
  return matched;
}

}  // namespace

std::vector<std::string> childSegments(const SemanticNode& node) {
  std::vector<std::string> segments;
  segments.reserve(node.children.size());
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    const SemanticNode& child = node.children[i];
    if (!child.id.empty()) {
      segments.push_back(child.id);
      continue;
    }
    std::string_view path = child.structuralPath;
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    auto slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    segments.push_back(last.empty() ? "#" + std::to_string(i) : "@" + std::string(last));
  }
  std::unordered_set<std::string_view> seen;
  bool duplicate = false;
  for (const auto& segment : segments) duplicate = duplicate || !seen.insert(segment).second;
  if (duplicate)
    for (std::size_t i = 0; i < segments.size(); ++i) segments[i] = "#" + std::to_string(i);
  return segments;
}

std::vector<AttributeChange> attributeChanges(const SemanticNode& b, const SemanticNode& a) {
  std::vector<AttributeChange> out;
  if (b.id != a.id) out.push_back({std::string(AttributeChange::idKey), b.id, a.id});
  if (!(b.role == a.role))
    out.push_back({std::string(AttributeChange::roleKey), std::string(b.role.identifier()),
                   std::string(a.role.identifier())});
  if (b.text != a.text) {
    auto text = [](const std::optional<std::string>& t) -> std::optional<AttributeValue> {
      if (!t) return std::nullopt;
      return AttributeValue(*t);
    };
    out.push_back({std::string(AttributeChange::textKey), text(b.text), text(a.text)});
  }
  if (b.isVisible && a.isVisible && *b.isVisible != *a.isVisible)
    out.push_back({std::string(AttributeChange::isVisibleKey), *b.isVisible, *a.isVisible});
  if (numbersDiffer(b.zIndex, a.zIndex))
    out.push_back({std::string(AttributeChange::zIndexKey), number(b.zIndex), number(a.zIndex)});
  if (b.structuralPath != a.structuralPath)
    out.push_back({std::string(AttributeChange::structuralPathKey), b.structuralPath, a.structuralPath});
  appendTextMetricsChanges(b, a, out);
  appendAttributeEntryChanges(b, a, out);
  return out;
}

TreeDelta compute(const SemanticNode& before, const SemanticNode& after) {
  TreeDelta delta;
  std::vector<Pair> pending{{&before, &after, NodePath::root(), std::nullopt}};
  while (!pending.empty()) {
    Pair pair = std::move(pending.back());
    pending.pop_back();
    auto children = visit(pair, delta);
    for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(std::move(*child));
  }
  return delta;
}

}  // namespace quorbelui::TreeDiff
