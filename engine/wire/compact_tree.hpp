#pragma once
// The table-based wire form of one semantic tree: one list per node field in
// pre-order, a parent index per node, and one table of interned strings for
// role identifiers and texts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui::cli {

struct CompactTree {
  std::vector<std::string> ids;
  std::vector<std::int64_t> roleIDs;
  std::vector<std::int64_t> textIDs;
  std::vector<double> frames;
  std::vector<std::int64_t> parents;
  std::vector<std::string> strings;
  std::vector<std::optional<TextMetrics>> textMetrics;
  std::vector<std::string> structuralPaths;
  bool truncated = false;

  CompactTree() = default;
  // Places the first `maxNodes` nodes of the pre-order (all without a limit).
  explicit CompactTree(const SemanticNode& root, std::optional<std::int64_t> maxNodes = std::nullopt);

  // Takes the lists over unchanged; absent metrics and paths give one absent
  // entry (one empty path) per id.
  static CompactTree fromLists(std::vector<std::string> ids, std::vector<std::int64_t> roleIDs,
                               std::vector<std::int64_t> textIDs, std::vector<double> frames,
                               std::vector<std::int64_t> parents, std::vector<std::string> strings, bool truncated,
                               std::optional<std::vector<std::optional<TextMetrics>>> textMetrics = std::nullopt,
                               std::optional<std::vector<std::string>> structuralPaths = std::nullopt);

  std::size_t nodeCount() const { return ids.size(); }

  // The tree the form describes, or none when the form is inconsistent or
  // nests deeper than the tree reader accepts.
  std::optional<SemanticNode> expand() const;

  friend bool operator==(const CompactTree&, const CompactTree&) = default;
};

}  // namespace quorbelui::cli
