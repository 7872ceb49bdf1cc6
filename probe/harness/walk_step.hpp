#pragma once
// The judgement of one arrival in a state-machine walk: the entry state as
// found, or the state reached by performing a transition's action.

#include <optional>
#include <string>

#include "kernel/lint/quorbel.hpp"
#include "probe/harness/step_result.hpp"
#include "probe/scenario/probe_action.hpp"

namespace quorbelui::probe {

struct WalkStep {
  // Absent for the entry step, as are `action` and `step`.
  std::optional<std::string> from;
  std::string to;
  std::optional<ProbeAction> action;
  std::optional<StepResult> step;
  Quorbel quorbel;

  // "(entry) idle", or "idle --tap(login)--> loading".
  std::string label() const;
  Quorbel::Status status() const { return quorbel.status; }
};

}  // namespace quorbelui::probe
