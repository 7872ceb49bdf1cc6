#include "engine/wire/compact_tree.hpp"

#include "engine/wire/node_table.hpp"
#include "engine/wire/string_table.hpp"

namespace quorbelui::cli {

namespace {

void appendFrame(std::vector<double>& frames, const Rect& frame) {
  frames.insert(frames.end(), {frame.x, frame.y, frame.width, frame.height});
}

}  // namespace

CompactTree::CompactTree(const SemanticNode& root, std::optional<std::int64_t> maxNodes) {
  StringTable table;
  struct Pending {
    const SemanticNode* node;
    std::int64_t parent;
  };
  std::vector<Pending> stack{{&root, -1}};
  while (!stack.empty()) {
    if (maxNodes && static_cast<std::int64_t>(ids.size()) >= *maxNodes) {
      truncated = true;
      break;
    }
    Pending pending = stack.back();
    stack.pop_back();
    const SemanticNode& node = *pending.node;
    auto position = static_cast<std::int64_t>(ids.size());
    ids.push_back(node.id);
    roleIDs.push_back(table.intern(node.role.identifier()));
    textIDs.push_back(node.text ? table.intern(*node.text) : -1);
    appendFrame(frames, node.frame);
    parents.push_back(pending.parent);
    textMetrics.push_back(node.textMetrics);
    structuralPaths.push_back(node.structuralPath);
    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child)
      stack.push_back({&*child, position});
  }
  strings = table.take();
}

CompactTree CompactTree::fromLists(std::vector<std::string> ids, std::vector<std::int64_t> roleIDs,
                                   std::vector<std::int64_t> textIDs, std::vector<double> frames,
                                   std::vector<std::int64_t> parents, std::vector<std::string> strings, bool truncated,
                                   std::optional<std::vector<std::optional<TextMetrics>>> textMetrics,
                                   std::optional<std::vector<std::string>> structuralPaths) {
  CompactTree tree;
  std::size_t count = ids.size();
  tree.ids = std::move(ids);
  tree.roleIDs = std::move(roleIDs);
  tree.textIDs = std::move(textIDs);
  tree.frames = std::move(frames);
  tree.parents = std::move(parents);
  tree.strings = std::move(strings);
  tree.truncated = truncated;
  tree.textMetrics = textMetrics ? std::move(*textMetrics) : std::vector<std::optional<TextMetrics>>(count);
  tree.structuralPaths = structuralPaths ? std::move(*structuralPaths) : std::vector<std::string>(count);
  return tree;
}

std::optional<SemanticNode> CompactTree::expand() const {
  const std::size_t n = ids.size();
  if (n == 0 || roleIDs.size() != n || textIDs.size() != n || parents.size() != n || textMetrics.size() != n ||
      structuralPaths.size() != n || frames.size() / 4 != n || frames.size() % 4 != 0)
    return std::nullopt;

  // Child lists; the first position without a parent is the root, and every
  // later one must have a parent.
  ChildLists children(n);
  std::optional<std::size_t> root;
  for (std::size_t i = 0; i < n; ++i) {
    std::int64_t parent = parents[i];
    if (parent == -1 && !root) {
      root = i;
      continue;
    }
    if (!inRange(parent, n) || static_cast<std::size_t>(parent) == i) return std::nullopt;
    children[static_cast<std::size_t>(parent)].push_back(i);
  }
  if (!root) return std::nullopt;

  const std::size_t stringCount = strings.size();
  return buildSubtree(*root, children, [&](std::size_t i) -> std::optional<SemanticNode> {
    if (!inRange(roleIDs[i], stringCount) || textIDs[i] >= static_cast<std::int64_t>(stringCount)) return std::nullopt;
    SemanticNode node;
    node.id = ids[i];
    node.role = Role::fromIdentifier(strings[static_cast<std::size_t>(roleIDs[i])]);
    node.frame = Rect{frames[4 * i], frames[4 * i + 1], frames[4 * i + 2], frames[4 * i + 3]};
    if (textIDs[i] >= 0) node.text = strings[static_cast<std::size_t>(textIDs[i])];
    node.textMetrics = textMetrics[i];
    node.structuralPath = structuralPaths[i];
    return node;
  });
}

}  // namespace quorbelui::cli
