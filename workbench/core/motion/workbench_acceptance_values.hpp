#pragma once
// Values the acceptance run reads from the page and accepts only in their
// exact JSON kind.

#include <optional>

#include "platform/foundation/json_tree.hpp"

namespace quorbelui::workbench {

struct WorkbenchAcceptanceValues {
  WorkbenchAcceptanceValues() = delete;

  // The page's answer to the reduced-motion media query: a genuine boolean
  // (never a number holding 0 or 1, a text or nothing). Otherwise throws the
  // media WorkbenchMotionFailure.
  static bool mediaBoolean(const std::optional<foundation::JsonTree>& value);
};

}  // namespace quorbelui::workbench
