#pragma once
// One judged action, and a run of them.

#include <optional>
#include <string>
#include <vector>

#include "kernel/delta/tree_delta.hpp"
#include "kernel/lint/quorbel.hpp"
#include "probe/settle/settle_result.hpp"

namespace quorbelui::probe {

struct StepResult {
  std::string probeID;
  SemanticNode before;
  std::optional<SemanticNode> after;
  SettleResult settle;
  TreeDelta delta;
  Quorbel quorbel;
  double elapsedMs = 0;

  Quorbel::Status status() const { return quorbel.status; }
  friend bool operator==(const StepResult&, const StepResult&) = default;
};

struct FlowResult {
  std::vector<StepResult> steps;
  // The run stopped at a failing step before its last action.
  bool stoppedEarly = false;

  Quorbel::Status status() const;
  double totalElapsedMs() const;
  friend bool operator==(const FlowResult&, const FlowResult&) = default;
};

}  // namespace quorbelui::probe
