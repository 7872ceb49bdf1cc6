#pragma once
// The table-based wire form of a tree delta: one string table for every path
// segment, id, role identifier, text, structural path and change key, and one
// node table for the nodes of all added subtrees.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernel/delta/tree_delta.hpp"

namespace quorbelui::cli {

// A node path as string indices, one per segment.
using CompactPath = std::vector<std::int64_t>;

struct CompactAddition {
  CompactPath path;
  std::int64_t index = 0;
  std::int64_t node = 0;
  friend bool operator==(const CompactAddition&, const CompactAddition&) = default;
};

struct CompactMove {
  CompactPath path;
  std::vector<double> from;
  std::vector<double> to;
  friend bool operator==(const CompactMove&, const CompactMove&) = default;
};

struct CompactAttributeChange {
  std::int64_t key = 0;
  std::optional<AttributeValue> before;
  std::optional<AttributeValue> after;
  friend bool operator==(const CompactAttributeChange&, const CompactAttributeChange&) = default;
};

struct CompactChange {
  CompactPath path;
  std::vector<CompactAttributeChange> changes;
  friend bool operator==(const CompactChange&, const CompactChange&) = default;
};

struct CompactDelta {
  std::vector<CompactAddition> added;
  std::vector<CompactPath> removed;
  std::vector<CompactMove> moved;
  std::vector<CompactChange> changed;
  std::vector<std::int64_t> nodeIDs;
  std::vector<std::int64_t> nodeRoles;
  std::vector<std::int64_t> nodeTexts;
  std::vector<double> nodeFrames;
  std::vector<std::int64_t> nodeParents;
  std::vector<std::int64_t> nodePaths;
  std::vector<double> nodeMetrics;
  std::vector<std::string> strings;

  CompactDelta() = default;
  explicit CompactDelta(const TreeDelta& delta);

  // The delta the form describes, or none when the form is inconsistent or an
  // added subtree nests deeper than the tree reader accepts.
  std::optional<TreeDelta> expand() const;

  friend bool operator==(const CompactDelta&, const CompactDelta&) = default;
};

}  // namespace quorbelui::cli
