#include "engine/wire/compact_delta.hpp"

#include <cmath>

#include "engine/wire/node_table.hpp"
#include "engine/wire/string_table.hpp"

namespace quorbelui::cli {

namespace {

constexpr double kNoMetric = -1;
// 2^63: line counts at or above it do not fit a signed 64-bit integer.
constexpr double kLineCountBound = 9223372036854775808.0;

struct Builder {
  CompactDelta& form;
  StringTable table;

  CompactPath path(const NodePath& path) {
    CompactPath out;
    out.reserve(path.segments.size());
    for (const auto& segment : path.segments) out.push_back(table.intern(segment));
    return out;
  }

  // Appends the subtree in pre-order; gives the table position of its root.
  std::int64_t appendSubtree(const SemanticNode& root) {
    auto rootPosition = static_cast<std::int64_t>(form.nodeIDs.size());
    struct Pending {
      const SemanticNode* node;
      std::int64_t parent;
    };
    std::vector<Pending> stack{{&root, -1}};
    while (!stack.empty()) {
      Pending pending = stack.back();
      stack.pop_back();
      auto position = static_cast<std::int64_t>(form.nodeIDs.size());
      appendNode(*pending.node, pending.parent);
      const auto& children = pending.node->children;
      for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back({&*child, position});
    }
    return rootPosition;
  }

  void appendNode(const SemanticNode& node, std::int64_t parent) {
    form.nodeIDs.push_back(node.id.empty() ? -1 : table.intern(node.id));
    form.nodeRoles.push_back(table.intern(node.role.identifier()));
    form.nodeTexts.push_back(node.text ? table.intern(*node.text) : -1);
    form.nodeFrames.insert(form.nodeFrames.end(), {node.frame.x, node.frame.y, node.frame.width, node.frame.height});
    form.nodeParents.push_back(parent);
    form.nodePaths.push_back(table.intern(node.structuralPath));
    if (node.textMetrics)
      form.nodeMetrics.insert(form.nodeMetrics.end(), {node.textMetrics->intrinsicWidth,
                                                       static_cast<double>(node.textMetrics->renderedLineCount),
                                                       static_cast<double>(node.textMetrics->idealLineCount)});
    else
      form.nodeMetrics.insert(form.nodeMetrics.end(), {kNoMetric, kNoMetric, kNoMetric});
  }
};

std::vector<double> frameNumbers(const Rect& frame) { return {frame.x, frame.y, frame.width, frame.height}; }

// Reads a form back; every method gives none on the first inconsistency.
class Expander {
 public:
  explicit Expander(const CompactDelta& form) : form_(form), n_(form.nodeIDs.size()), s_(form.strings.size()) {}

  bool hasConsistentLengths() const {
    const auto& f = form_;
    return f.nodeRoles.size() == n_ && f.nodeTexts.size() == n_ && f.nodeParents.size() == n_ &&
           f.nodePaths.size() == n_ && f.nodeMetrics.size() % 3 == 0 && f.nodeMetrics.size() / 3 == n_ &&
           f.nodeFrames.size() % 4 == 0 && f.nodeFrames.size() / 4 == n_;
  }

  bool makeChildLists() {
    children_.assign(n_, {});
    for (std::size_t i = 0; i < n_; ++i) {
      std::int64_t parent = form_.nodeParents[i];
      if (parent == -1) continue;
      if (!inRange(parent, n_) || static_cast<std::size_t>(parent) == i) return false;
      children_[static_cast<std::size_t>(parent)].push_back(i);
    }
    used_.assign(n_, false);
    return true;
  }

  std::optional<NodePath> path(const CompactPath& indices) const {
    NodePath out;
    out.segments.reserve(indices.size());
    for (std::int64_t index : indices) {
      if (!inRange(index, s_)) return std::nullopt;
      out.segments.push_back(form_.strings[static_cast<std::size_t>(index)]);
    }
    return out;
  }

  std::optional<NodeAddition> addition(const CompactAddition& item) {
    auto parentPath = path(item.path);
    if (!parentPath || !inRange(item.node, n_) || form_.nodeParents[static_cast<std::size_t>(item.node)] != -1)
      return std::nullopt;
    auto node =
        buildSubtree(static_cast<std::size_t>(item.node), children_, [this](std::size_t i) { return this->node(i); });
    if (!node) return std::nullopt;
    return NodeAddition{std::move(*parentPath), item.index, std::move(*node)};
  }

  bool everyNodeUsed() const {
    for (bool used : used_)
      if (!used) return false;
    return true;
  }

  std::optional<NodeMove> move(const CompactMove& item) const {
    auto at = path(item.path);
    if (!at || item.from.size() != 4 || item.to.size() != 4) return std::nullopt;
    return NodeMove{std::move(*at), rect(item.from, 0), rect(item.to, 0)};
  }

  std::optional<NodeChange> change(const CompactChange& item) const {
    auto at = path(item.path);
    if (!at) return std::nullopt;
    NodeChange out{std::move(*at), {}};
    for (const auto& change : item.changes) {
      if (!inRange(change.key, s_)) return std::nullopt;
      out.changes.push_back(
          AttributeChange{form_.strings[static_cast<std::size_t>(change.key)], change.before, change.after});
    }
    return out;
  }

 private:
  static Rect rect(const std::vector<double>& numbers, std::size_t at) {
    return Rect{numbers[at], numbers[at + 1], numbers[at + 2], numbers[at + 3]};
  }

  std::optional<std::string> optionalString(std::int64_t index) const {
    if (!inRange(index, s_)) return std::nullopt;
    return form_.strings[static_cast<std::size_t>(index)];
  }

  // Metrics of -1, -1, -1 are none; otherwise all must be 0 or more, and the
  // line counts must fit a signed 64-bit integer (the fraction is dropped).
  bool metrics(std::size_t i, std::optional<TextMetrics>& out) const {
    const double* m = &form_.nodeMetrics[3 * i];
    if (m[0] == kNoMetric && m[1] == kNoMetric && m[2] == kNoMetric) return true;
    for (int k = 0; k < 3; ++k)
      if (!(m[k] >= 0)) return false;
    if (!(m[1] < kLineCountBound) || !(m[2] < kLineCountBound)) return false;
    out = TextMetrics{m[0], static_cast<std::int64_t>(m[1]), static_cast<std::int64_t>(m[2])};
    return true;
  }

  std::optional<SemanticNode> node(std::size_t i) {
    if (used_[i]) return std::nullopt;
    used_[i] = true;
    const auto& f = form_;
    if (!inRange(f.nodeRoles[i], s_) || !inRange(f.nodePaths[i], s_)) return std::nullopt;
    SemanticNode node;
    node.frame = rect(f.nodeFrames, 4 * i);
    if (f.nodeTexts[i] != -1) {
      node.text = optionalString(f.nodeTexts[i]);
      if (!node.text) return std::nullopt;
    }
    if (f.nodeIDs[i] != -1) {
      auto id = optionalString(f.nodeIDs[i]);
      if (!id) return std::nullopt;
      node.id = std::move(*id);
    }
    if (!metrics(i, node.textMetrics)) return std::nullopt;
    node.role = Role::fromIdentifier(f.strings[static_cast<std::size_t>(f.nodeRoles[i])]);
    node.structuralPath = f.strings[static_cast<std::size_t>(f.nodePaths[i])];
    return node;
  }

  const CompactDelta& form_;
  std::size_t n_;
  std::size_t s_;
  ChildLists children_;
  std::vector<bool> used_;
};

}  // namespace

CompactDelta::CompactDelta(const TreeDelta& delta) {
  Builder builder{*this, {}};
  for (const auto& addition : delta.added) {
    CompactPath path = builder.path(addition.path);
    std::int64_t node = builder.appendSubtree(addition.node);
    added.push_back(CompactAddition{std::move(path), addition.index, node});
  }
  for (const auto& path : delta.removed) removed.push_back(builder.path(path));
  for (const auto& move : delta.moved)
    moved.push_back(CompactMove{builder.path(move.path), frameNumbers(move.from), frameNumbers(move.to)});
  for (const auto& change : delta.changed) {
    CompactChange item{builder.path(change.path), {}};
    for (const auto& attribute : change.changes)
      item.changes.push_back(
          CompactAttributeChange{builder.table.intern(attribute.key), attribute.before, attribute.after});
    changed.push_back(std::move(item));
  }
  strings = builder.table.take();
}

std::optional<TreeDelta> CompactDelta::expand() const {
  Expander expander(*this);
  if (!expander.hasConsistentLengths() || !expander.makeChildLists()) return std::nullopt;
  TreeDelta delta;
  for (const auto& item : added) {
    auto addition = expander.addition(item);
    if (!addition) return std::nullopt;
    delta.added.push_back(std::move(*addition));
  }
  if (!expander.everyNodeUsed()) return std::nullopt;
  for (const auto& item : removed) {
    auto path = expander.path(item);
    if (!path) return std::nullopt;
    delta.removed.push_back(std::move(*path));
  }
  for (const auto& item : moved) {
    auto move = expander.move(item);
    if (!move) return std::nullopt;
    delta.moved.push_back(std::move(*move));
  }
  for (const auto& item : changed) {
    auto change = expander.change(item);
    if (!change) return std::nullopt;
    delta.changed.push_back(std::move(*change));
  }
  return delta;
}

}  // namespace quorbelui::cli
