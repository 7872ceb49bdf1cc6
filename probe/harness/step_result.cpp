#include "probe/harness/step_result.hpp"

namespace quorbelui::probe {

Quorbel::Status FlowResult::status() const {
  for (const StepResult& step : steps) {
    if (step.status() == Quorbel::Status::fail) return Quorbel::Status::fail;
  }
  return Quorbel::Status::pass;
}

double FlowResult::totalElapsedMs() const {
  double total = 0;
  for (const StepResult& step : steps) total += step.elapsedMs;
  return total;
}

}  // namespace quorbelui::probe
