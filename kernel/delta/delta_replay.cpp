#include "kernel/delta/delta_replay.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "kernel/delta/tree_diff.hpp"

namespace quorbelui::TreeDiff {
namespace {

constexpr std::array<std::string_view, 3> kTextMetricsKeys = {
    AttributeChange::intrinsicWidthKey, AttributeChange::renderedLineCountKey, AttributeChange::idealLineCountKey};

// The number cut toward zero, or nothing when it has no 64-bit integer form.
std::optional<std::int64_t> truncatedInteger(double number) {
  if (!std::isfinite(number)) return std::nullopt;
  double whole = std::trunc(number);
  if (whole < -9223372036854775808.0 || whole >= 9223372036854775808.0) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

// Text-metrics values a change list noted: per field, absent when the list did
// not name it, else the value it carried (itself absent to clear the field).
using NotedTextMetrics = std::array<std::optional<std::optional<double>>, 3>;

[[noreturn]] void failMalformed(const AttributeChange& change) { throw TreeDiffError::malformedChange(change.key); }

const std::string& requireString(const AttributeChange& change) {
  const std::string* text = change.after ? change.after->stringIf() : nullptr;
  if (!text) failMalformed(change);
  return *text;
}

double requireNumber(const AttributeChange& change) {
  std::optional<double> number = change.after ? change.after->numberValue() : std::nullopt;
  if (!number) failMalformed(change);
  return *number;
}

std::optional<double> optionalNumber(const AttributeChange& change) {
  if (!change.after) return std::nullopt;
  return requireNumber(change);
}

void applyOne(const AttributeChange& change, SemanticNode& node, NotedTextMetrics& noted) {
  std::string_view key = change.key;
  if (key == AttributeChange::idKey) {
    node.id = requireString(change);
  } else if (key == AttributeChange::roleKey) {
    node.role = Role::fromIdentifier(requireString(change));
  } else if (key == AttributeChange::textKey) {
    if (change.after)
      node.text = requireString(change);
    else
      node.text.reset();
  } else if (key == AttributeChange::isVisibleKey) {
    std::optional<bool> flag = change.after ? change.after->boolValue() : std::nullopt;
    if (!flag) failMalformed(change);
    node.isVisible = *flag;
  } else if (key == AttributeChange::zIndexKey) {
    node.zIndex = optionalNumber(change);
  } else if (key == AttributeChange::structuralPathKey) {
    node.structuralPath = requireString(change);
  } else if (auto field = std::find(kTextMetricsKeys.begin(), kTextMetricsKeys.end(), key);
             field != kTextMetricsKeys.end()) {
    noted[static_cast<std::size_t>(field - kTextMetricsKeys.begin())] = optionalNumber(change);
  } else if (key.starts_with(AttributeChange::attributePrefix) &&
             key.size() > AttributeChange::attributePrefix.size()) {
    std::string attribute(key.substr(AttributeChange::attributePrefix.size()));
    if (change.after)
      node.attributes.insert_or_assign(std::move(attribute), *change.after);
    else
      node.attributes.erase(attribute);
  } else {
    failMalformed(change);
  }
}

std::int64_t lineCount(const std::optional<double>& value, std::string_view key) {
  if (!value) return 0;
  std::optional<std::int64_t> count = truncatedInteger(*value);
  if (!count) throw TreeDiffError::malformedChange(std::string(key));
  return *count;
}

void rebuildTextMetrics(const NotedTextMetrics& noted, SemanticNode& node) {
  const std::optional<TextMetrics>& current = node.textMetrics;
  std::optional<double> width =
      noted[0] ? *noted[0] : (current ? std::optional(current->intrinsicWidth) : std::nullopt);
  bool renderedAbsent = noted[1] ? !noted[1]->has_value() : !current;
  bool idealAbsent = noted[2] ? !noted[2]->has_value() : !current;
  if (!width && renderedAbsent && idealAbsent) {
    node.textMetrics.reset();
    return;
  }
  TextMetrics rebuilt;
  rebuilt.intrinsicWidth = width.value_or(0);
  rebuilt.renderedLineCount =
      noted[1] ? lineCount(*noted[1], kTextMetricsKeys[1]) : (current ? current->renderedLineCount : 0);
  rebuilt.idealLineCount =
      noted[2] ? lineCount(*noted[2], kTextMetricsKeys[2]) : (current ? current->idealLineCount : 0);
  node.textMetrics = rebuilt;
}

template <typename Map>
auto takeEntry(Map& map, const NodePath& path) -> std::optional<typename Map::mapped_type> {
  auto found = map.find(path);
  if (found == map.end()) return std::nullopt;
  auto value = std::move(found->second);
  map.erase(found);
  return value;
}

// The smallest path of a collection that is not empty, so that the error of
// leftover entries names the same path on every run.
template <typename Collection, typename PathOf>
[[noreturn]] void failOnLeftover(const Collection& collection, PathOf pathOf) {
  const NodePath* smallest = nullptr;
  for (const auto& entry : collection)
    if (!smallest || pathOf(entry) < *smallest) smallest = &pathOf(entry);
  throw TreeDiffError::pathNotFound(*smallest);
}

// The paths that lead to an entry of the state: every entry's path with all
// its ancestors. A node off these paths has nothing in its subtree to replay.
std::unordered_set<NodePath> pathsToEntries(const ReplayState& state) {
  std::unordered_set<NodePath> paths;
  auto addWithAncestors = [&](NodePath path) {
    while (!path.segments.empty() && paths.insert(path).second) path.segments.pop_back();
  };
  for (const NodePath& path : state.removed) addWithAncestors(path);
  for (const auto& [path, additions] : state.additionsByParent) addWithAncestors(path);
  for (const auto& [path, frame] : state.movesByPath) addWithAncestors(path);
  for (const auto& [path, changes] : state.changesByPath) addWithAncestors(path);
  return paths;
}

// One node of the walk: its children are replayed one after the other and
// collected as survivors, then arranged.
struct WalkFrame {
  SemanticNode node;
  NodePath path;
  std::vector<NodePath> childPaths;
  std::vector<std::optional<std::int64_t>> targetPositions;
  std::vector<SurvivingChild> surviving;
  std::size_t nextChild = 0;
};

// The node's own removal, move and changes, and its children's target
// positions; nothing when the node is removed.
std::optional<WalkFrame> enterNode(SemanticNode&& node, NodePath path, ReplayState& state) {
  if (state.removed.erase(path) > 0) return std::nullopt;
  if (auto frame = takeEntry(state.movesByPath, path)) node.frame = *frame;
  if (auto changes = takeEntry(state.changesByPath, path)) applyAttributeChange(*changes, node);
  WalkFrame walk{std::move(node), std::move(path), {}, {}, {}, 0};
  std::vector<std::string> segments = childSegments(walk.node);
  walk.childPaths.reserve(segments.size());
  walk.targetPositions.reserve(segments.size());
  for (std::string& segment : segments) {
    walk.childPaths.push_back(walk.path.appending(std::move(segment)));
    walk.targetPositions.push_back(takeChildIndex(walk.childPaths.back(), state));
  }
  return walk;
}

}  // namespace

ReplayState ReplayState::of(const TreeDelta& delta) {
  ReplayState state;
  for (const NodeAddition& addition : delta.added) {
    std::optional<NodePath> parent = addition.path.parent();
    if (!parent) throw TreeDiffError::pathNotFound(addition.path);
    state.additionsByParent[*parent].push_back(addition);
  }
  state.removed.insert(delta.removed.begin(), delta.removed.end());
  for (const NodeMove& move : delta.moved) state.movesByPath.insert_or_assign(move.path, move.to);
  for (const NodeChange& change : delta.changed) {
    auto& list = state.changesByPath[change.path];
    list.insert(list.end(), change.changes.begin(), change.changes.end());
  }
  return state;
}

void applyAttributeChange(const std::vector<AttributeChange>& changes, SemanticNode& node) {
  NotedTextMetrics noted;
  for (const AttributeChange& change : changes) applyOne(change, node, noted);
  if (std::any_of(noted.begin(), noted.end(), [](const auto& value) { return value.has_value(); }))
    rebuildTextMetrics(noted, node);
}

std::optional<std::int64_t> takeChildIndex(const NodePath& childPath, ReplayState& state) {
  auto list = state.changesByPath.find(childPath);
  if (list == state.changesByPath.end()) return std::nullopt;
  std::vector<AttributeChange>& changes = list->second;
  auto change = std::find_if(changes.begin(), changes.end(),
                             [](const AttributeChange& c) { return c.key == AttributeChange::childIndexKey; });
  if (change == changes.end()) return std::nullopt;
  std::optional<AttributeValue> after = std::move(change->after);
  changes.erase(change);
  if (changes.empty()) state.changesByPath.erase(list);
  std::optional<double> number = after ? after->numberValue() : std::nullopt;
  std::optional<std::int64_t> position = number ? truncatedInteger(*number) : std::nullopt;
  if (!position) throw TreeDiffError::malformedChange(std::string(AttributeChange::childIndexKey));
  return position;
}

std::vector<SemanticNode> arrangeChildren(std::vector<SurvivingChild> surviving, std::vector<NodeAddition> additions,
                                          const NodePath& path) {
  std::size_t count = surviving.size() + additions.size();
  std::vector<std::optional<SemanticNode>> slots(count);
  auto claim = [&](std::int64_t position) -> std::optional<SemanticNode>& {
    if (position < 0 || static_cast<std::uint64_t>(position) >= count)
      throw TreeDiffError::indexOutOfRange(path, position);
    std::optional<SemanticNode>& slot = slots[static_cast<std::size_t>(position)];
    if (slot) throw TreeDiffError::conflictingIndex(path, position);
    return slot;
  };

  std::stable_sort(additions.begin(), additions.end(),
                   [](const NodeAddition& x, const NodeAddition& y) { return x.index < y.index; });
  for (NodeAddition& addition : additions) claim(addition.index) = std::move(addition.node);
  std::vector<SemanticNode> setAside;
  for (SurvivingChild& child : surviving) {
    if (child.targetPosition)
      claim(*child.targetPosition) = std::move(child.node);
    else
      setAside.push_back(std::move(child.node));
  }

  std::vector<SemanticNode> children;
  children.reserve(count);
  std::size_t nextSetAside = 0;
  for (std::size_t position = 0; position < count; ++position) {
    if (!slots[position]) {
      if (nextSetAside == setAside.size())
        throw TreeDiffError::indexOutOfRange(path, static_cast<std::int64_t>(position));
      slots[position] = std::move(setAside[nextSetAside++]);
    }
    children.push_back(std::move(*slots[position]));
  }
  return children;
}

std::optional<SemanticNode> applyAtNode(SemanticNode node, const NodePath& path, ReplayState& state) {
  // Only the nodes on the way to an entry are visited; every other child
  // keeps its subtree as it is. An explicit stack of frames keeps deep trees
  // off the call stack; children are moved out of their parent as they go.
  const std::unordered_set<NodePath> pathsToVisit = pathsToEntries(state);
  std::vector<WalkFrame> stack;
  std::optional<WalkFrame> root = enterNode(std::move(node), path, state);
  if (!root) return std::nullopt;
  stack.push_back(std::move(*root));
  for (;;) {
    WalkFrame& top = stack.back();
    if (top.nextChild < top.node.children.size()) {
      std::size_t index = top.nextChild++;
      SemanticNode& child = top.node.children[index];
      if (!pathsToVisit.contains(top.childPaths[index])) {
        top.surviving.push_back(SurvivingChild{std::move(child), top.targetPositions[index]});
        continue;
      }
      std::optional<WalkFrame> entered = enterNode(std::move(child), std::move(top.childPaths[index]), state);
      if (entered) stack.push_back(std::move(*entered));
      continue;
    }
    WalkFrame done = std::move(stack.back());
    stack.pop_back();
    std::vector<NodeAddition> additions =
        takeEntry(state.additionsByParent, done.path).value_or(std::vector<NodeAddition>{});
    done.node.children = arrangeChildren(std::move(done.surviving), std::move(additions), done.path);
    if (stack.empty()) return std::move(done.node);
    WalkFrame& parent = stack.back();
    parent.surviving.push_back(SurvivingChild{std::move(done.node), parent.targetPositions[parent.nextChild - 1]});
  }
}

SemanticNode apply(const TreeDelta& delta, const SemanticNode& to) {
  ReplayState state = ReplayState::of(delta);
  if (state.removed.contains(NodePath::root())) throw TreeDiffError::rootRemoved();
  std::optional<SemanticNode> root = applyAtNode(to, NodePath::root(), state);
  if (!root) throw TreeDiffError::rootRemoved();
  auto key = [](const auto& entry) -> const NodePath& { return entry.first; };
  if (!state.removed.empty()) failOnLeftover(state.removed, [](const NodePath& p) -> const NodePath& { return p; });
  if (!state.movesByPath.empty()) failOnLeftover(state.movesByPath, key);
  if (!state.changesByPath.empty()) failOnLeftover(state.changesByPath, key);
  if (!state.additionsByParent.empty()) failOnLeftover(state.additionsByParent, key);
  return std::move(*root);
}

}  // namespace quorbelui::TreeDiff
