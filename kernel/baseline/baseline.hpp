#pragma once
// The recorded semantic tree of a scenario: what its screen should look like.
// Its frames always lie on the half-point grid.

#include <string>

#include "kernel/tree/semantic_node.hpp"

namespace quorbelui {

class Baseline {
 public:
  // The grid step of recorded and compared frames, in points.
  static constexpr double quantum = 0.5;

  // Stores the tree snapped to the grid.
  Baseline(std::string scenario, std::string schemaVersion, const SemanticNode& tree);

  const std::string& scenario() const { return scenario_; }
  const std::string& schemaVersion() const { return schemaVersion_; }
  const SemanticNode& tree() const { return tree_; }

  // A copy whose frame members (of every node) are rounded to the nearest
  // multiple of the quantum, halves away from zero; non-finite members stay.
  static SemanticNode quantized(const SemanticNode& tree);

  friend bool operator==(const Baseline&, const Baseline&) = default;

 private:
  std::string scenario_;
  std::string schemaVersion_;
  SemanticNode tree_;
};

}  // namespace quorbelui
