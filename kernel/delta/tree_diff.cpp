#include "kernel/delta/tree_diff.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace quorbelui::TreeDiff {
namespace {

using Changes = std::vector<AttributeChange>;

AttributeValue textValue(std::string_view text) { return AttributeValue(std::string(text)); }

std::optional<AttributeValue> optionalText(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return textValue(*text);
}

std::optional<AttributeValue> optionalNumber(const std::optional<double>& number) {
  if (!number) return std::nullopt;
  return AttributeValue(*number);
}

void addChange(Changes& changes, std::string_view key, std::optional<AttributeValue> before,
               std::optional<AttributeValue> after) {
  changes.push_back(AttributeChange{std::string(key), std::move(before), std::move(after)});
}

// Absent equals absent; present numbers compare as doubles (NaN equals nothing).
bool sameOptionalNumber(const std::optional<double>& a, const std::optional<double>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || *a == *b;
}

void addTextMetricsChanges(Changes& changes, const std::optional<TextMetrics>& b, const std::optional<TextMetrics>& a) {
  if (!b && !a) return;
  auto fields = [](const std::optional<TextMetrics>& m) -> std::array<std::optional<double>, 3> {
    if (!m) return {};
    return {m->intrinsicWidth, static_cast<double>(m->renderedLineCount), static_cast<double>(m->idealLineCount)};
  };
  constexpr std::array<std::string_view, 3> kKeys = {
      AttributeChange::intrinsicWidthKey, AttributeChange::renderedLineCountKey, AttributeChange::idealLineCountKey};
  if (b && a && b->intrinsicWidth == a->intrinsicWidth && b->renderedLineCount == a->renderedLineCount &&
      b->idealLineCount == a->idealLineCount)
    return;
  auto before = fields(b);
  auto after = fields(a);
  bool oneSided = !b || !a;
  for (std::size_t i = 0; i < kKeys.size(); ++i)
    if (oneSided || !sameOptionalNumber(before[i], after[i]))
      addChange(changes, kKeys[i], optionalNumber(before[i]), optionalNumber(after[i]));
}

void addAttributeEntryChanges(Changes& changes, const Attributes& b, const Attributes& a) {
  auto bi = b.begin();
  auto ai = a.begin();
  while (bi != b.end() || ai != a.end()) {
    if (ai == a.end() || (bi != b.end() && bi->first < ai->first)) {
      addChange(changes, AttributeChange::attributeKey(bi->first), bi->second, std::nullopt);
      ++bi;
    } else if (bi == b.end() || ai->first < bi->first) {
      addChange(changes, AttributeChange::attributeKey(ai->first), std::nullopt, ai->second);
      ++ai;
    } else {
      if (!(bi->second == ai->second))
        addChange(changes, AttributeChange::attributeKey(bi->first), bi->second, ai->second);
      ++bi;
      ++ai;
    }
  }
}

void sortByKey(Changes& changes) {
  std::sort(changes.begin(), changes.end(),
            [](const AttributeChange& x, const AttributeChange& y) { return x.key < y.key; });
}

// A matched pair still to be visited, with the "childIndex" change that its
// parent found for it.
struct PendingPair {
  const SemanticNode* before;
  const SemanticNode* after;
  NodePath path;
  std::optional<AttributeChange> childIndex;
};

using SegmentPositions = std::unordered_map<std::string_view, std::size_t>;

SegmentPositions positionsOf(const std::vector<std::string>& segments) {
  SegmentPositions positions;
  positions.reserve(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) positions.emplace(segments[i], i);
  return positions;
}

// Records the pair's own move and change, then its removed and added children,
// and gives its matched children in the before order.
std::vector<PendingPair> visitPair(const PendingPair& pair, TreeDelta& delta) {
  const SemanticNode& b = *pair.before;
  const SemanticNode& a = *pair.after;
  if (!(b.frame == a.frame)) delta.moved.push_back(NodeMove{pair.path, b.frame, a.frame});
  Changes changes = attributeChanges(b, a);
  if (pair.childIndex) changes.push_back(*pair.childIndex);
  if (!changes.empty()) {
    sortByKey(changes);
    delta.changed.push_back(NodeChange{pair.path, std::move(changes)});
  }

  std::vector<std::string> beforeSegments = childSegments(b);
  std::vector<std::string> afterSegments = childSegments(a);
  SegmentPositions beforePositions = positionsOf(beforeSegments);
  SegmentPositions afterPositions = positionsOf(afterSegments);

  for (const std::string& segment : beforeSegments)
    if (!afterPositions.contains(segment)) delta.removed.push_back(pair.path.appending(segment));
  std::vector<std::size_t> matchedAfterOrder;
  for (std::size_t i = 0; i < afterSegments.size(); ++i) {
    auto found = beforePositions.find(afterSegments[i]);
    if (found == beforePositions.end())
      delta.added.push_back(
          NodeAddition{pair.path.appending(afterSegments[i]), static_cast<std::int64_t>(i), a.children[i]});
    else
      matchedAfterOrder.push_back(found->second);
  }

  std::vector<std::size_t> matchedBeforeOrder;
  for (std::size_t i = 0; i < beforeSegments.size(); ++i)
    if (afterPositions.contains(beforeSegments[i])) matchedBeforeOrder.push_back(i);
  bool reordered = matchedAfterOrder != matchedBeforeOrder;

  std::vector<PendingPair> matched;
  matched.reserve(matchedBeforeOrder.size());
  for (std::size_t beforeIndex : matchedBeforeOrder) {
    const std::string& segment = beforeSegments[beforeIndex];
    std::size_t afterIndex = afterPositions.at(segment);
    std::optional<AttributeChange> childIndex;
    if (reordered)
      childIndex = AttributeChange{std::string(AttributeChange::childIndexKey), static_cast<double>(beforeIndex),
                                   static_cast<double>(afterIndex)};
    matched.push_back(PendingPair{&b.children[beforeIndex], &a.children[afterIndex], pair.path.appending(segment),
                                  std::move(childIndex)});
  }
  return matched;
}

}  // namespace

std::vector<std::string> childSegments(const SemanticNode& node) {
  std::vector<std::string> segments;
  segments.reserve(node.children.size());
  std::unordered_set<std::string_view> seen;
  bool duplicated = false;
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    std::string segment = node.children[i].identity();
    if (segment.empty()) segment = "#" + std::to_string(i);
    segments.push_back(std::move(segment));
  }
  for (const std::string& segment : segments) duplicated = duplicated || !seen.insert(segment).second;
  if (duplicated)
    for (std::size_t i = 0; i < segments.size(); ++i) segments[i] = "#" + std::to_string(i);
  return segments;
}

std::vector<AttributeChange> attributeChanges(const SemanticNode& b, const SemanticNode& a) {
  Changes changes;
  if (b.id != a.id) addChange(changes, AttributeChange::idKey, textValue(b.id), textValue(a.id));
  if (!(b.role == a.role))
    addChange(changes, AttributeChange::roleKey, textValue(b.role.identifier()), textValue(a.role.identifier()));
  if (b.text != a.text) addChange(changes, AttributeChange::textKey, optionalText(b.text), optionalText(a.text));
  if (b.isVisible && a.isVisible && *b.isVisible != *a.isVisible)
    addChange(changes, AttributeChange::isVisibleKey, *b.isVisible, *a.isVisible);
  if (!sameOptionalNumber(b.zIndex, a.zIndex))
    addChange(changes, AttributeChange::zIndexKey, optionalNumber(b.zIndex), optionalNumber(a.zIndex));
  if (b.structuralPath != a.structuralPath)
    addChange(changes, AttributeChange::structuralPathKey, textValue(b.structuralPath), textValue(a.structuralPath));
  addTextMetricsChanges(changes, b.textMetrics, a.textMetrics);
  addAttributeEntryChanges(changes, b.attributes, a.attributes);
  return changes;
}

TreeDelta compute(const SemanticNode& before, const SemanticNode& after) {
  TreeDelta delta;
  // Depth-first over matched pairs in the before order; an explicit stack keeps
  // deep trees off the call stack.
  std::vector<PendingPair> pending{PendingPair{&before, &after, NodePath::root(), std::nullopt}};
  while (!pending.empty()) {
    PendingPair pair = std::move(pending.back());
    pending.pop_back();
    std::vector<PendingPair> matched = visitPair(pair, delta);
    for (auto child = matched.rbegin(); child != matched.rend(); ++child) pending.push_back(std::move(*child));
  }
  return delta;
}

}  // namespace quorbelui::TreeDiff
