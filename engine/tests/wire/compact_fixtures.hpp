#pragma once
// Random trees and deltas for the round-trip tests of the compact wire forms.

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/json_inspection.hpp"
#include "kernel/delta/tree_delta.hpp"
#include "platform/foundation/json.hpp"

namespace quorbelui::cli::testing {

class RandomTrees {
 public:
  explicit RandomTrees(unsigned seed) : random_(seed) {}

  SemanticNode tree(int depth = 5) {
    SemanticNode node;
    node.id = pick({"", "root", "save", "title", "save", "n-" + std::to_string(next(1000))});
    node.role = pickRole();
    node.frame = Rect{number(), number(), number(), number()};
    if (chance(2)) node.text = pick({"", "Save", "button", "Title", "$root", "text", "Ünïcødé"});
    if (chance(3)) node.attributes.emplace("k", AttributeValue(1.5));
    if (chance(3)) node.isVisible = chance(2);
    if (chance(3)) node.zIndex = 2;
    if (chance(2)) node.textMetrics = TextMetrics{number(), next(5), next(5)};
    node.structuralPath = pick({"", "/container[0]", "/container[0]/text[1]", "Save"});
    if (depth > 0)
      for (int i = next(4); i > 0; --i) node.children.push_back(tree(depth - 1));
    return node;
  }

  NodePath path() {
    NodePath out = NodePath::root();
    for (int i = next(3); i > 0; --i) out.segments.push_back(pick({"button[0]", "text[1]", "Save", "$root"}));
    return out;
  }

  std::optional<AttributeValue> value() {
    switch (next(4)) {
      case 0: return std::nullopt;
      case 1: return AttributeValue(pick({"Save", "", "text"}));
      case 2: return AttributeValue(number());
      default: return AttributeValue(chance(2));
    }
  }

  TreeDelta delta() {
    TreeDelta delta;
    for (int i = next(4); i > 0; --i) delta.added.push_back(NodeAddition{path(), next(5), tree(3)});
    for (int i = next(3); i > 0; --i) delta.removed.push_back(path());
    for (int i = next(3); i > 0; --i)
      delta.moved.push_back(NodeMove{path(), Rect{number(), number(), number(), number()}, Rect{1, 2, 3, 4}});
    for (int i = next(3); i > 0; --i) {
      NodeChange change{path(), {}};
      for (int k = next(3); k > 0; --k)
        change.changes.push_back(
            AttributeChange{pick({"text", "attributes.k", "textMetrics.intrinsicWidth", "Save"}), value(), value()});
      delta.changed.push_back(std::move(change));
    }
    return delta;
  }

 private:
  int next(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
  bool chance(int oneIn) { return next(oneIn) == 0; }
  double number() { return next(2) ? next(500) : next(100000) / 8.0; }
  std::string pick(std::vector<std::string> options) {
    return options[static_cast<std::size_t>(next(static_cast<int>(options.size())))];
  }
  Role pickRole() {
    switch (next(5)) {
      case 0: return Role::custom("badge");
      case 1: return Role::custom("button");  // comes back as the standard role
      case 2: return Role::Kind::text;
      case 3: return Role::Kind::button;
      default: return Role::Kind::container;
    }
  }

  std::mt19937 random_;
};

// What a compact form carries of a tree: no attributes, visibility or z-index,
// and roles as their identifiers read back.
inline SemanticNode carried(SemanticNode node) {
  node.attributes.clear();
  node.isVisible.reset();
  node.zIndex.reset();
  node.role = Role::fromIdentifier(node.role.identifier());
  for (auto& child : node.children) child = carried(std::move(child));
  return node;
}

inline TreeDelta carried(TreeDelta delta) {
  for (auto& addition : delta.added) addition.node = carried(std::move(addition.node));
  return delta;
}

// A compact form's JSON text that the reader refuses with `error`, or, when
// `error` is empty, that reads but does not expand.
struct MalformedForm {
  std::string json;
  std::string error;
};

template <typename Read>
void expectMalformed(const std::vector<MalformedForm>& cases, Read read) {
  for (const MalformedForm& c : cases) {
    SCOPED_TRACE(c.json);
    if (c.error.empty()) {
      EXPECT_EQ(readText(c.json, read).expand(), std::nullopt);
      continue;
    }
    try {
      readText(c.json, read);
      ADD_FAILURE() << "read without error";
    } catch (const foundation::JsonError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

}  // namespace quorbelui::cli::testing
