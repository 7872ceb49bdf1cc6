#include "workbench/core/motion/workbench_acceptance_values.hpp"

#include "workbench/core/motion/workbench_motion_failure.hpp"

namespace quorbelui::workbench {

bool WorkbenchAcceptanceValues::mediaBoolean(const std::optional<foundation::JsonTree>& value) {
  if (!value || !value->isBool()) throw WorkbenchMotionFailure::media();
  return value->boolean();
}

}  // namespace quorbelui::workbench
