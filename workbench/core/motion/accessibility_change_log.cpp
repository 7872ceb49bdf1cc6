#include "workbench/core/motion/accessibility_change_log.hpp"

namespace quorbelui::workbench {

void recordAccessibilityChangeSample(std::vector<foundation::JsonTree::Object>& changes, std::int64_t& dropped,
                                     const std::function<foundation::JsonTree::Object()>& sample) {
  if (changes.size() >= kAccessibilityChangeCapacity) {
    ++dropped;
    return;
  }
  changes.push_back(sample());
}

}  // namespace quorbelui::workbench
