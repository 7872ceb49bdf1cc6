#pragma once
// The outcome of walking one path of a scenario state machine.

#include <optional>
#include <string>
#include <vector>

#include "probe/harness/walk_step.hpp"

namespace quorbelui::probe {

struct WalkResult {
  std::string scenario;
  // As requested.
  std::vector<std::string> path;
  // The entry step, then one per transition performed.
  std::vector<WalkStep> steps;
  // A failing step left transitions of the path unperformed.
  bool stoppedEarly = false;

  // FAIL when any step failed.
  Quorbel::Status status() const;
  // The target of the last passing step, or none.
  std::optional<std::string> lastVerifiedState() const;
  // The performed steps' elapsed milliseconds; the entry step adds nothing.
  double totalElapsedMs() const;
  // The path, one line per step with its error findings under it, and how far
  // an early stop got; no final line feed.
  std::string summary() const;
};

}  // namespace quorbelui::probe
