#pragma once
// The native samples taken on the desktop's accessibility display changes:
// the first 128 are kept, every later change is only counted.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/foundation/json_tree.hpp"

namespace quorbelui::workbench {

inline constexpr std::size_t kAccessibilityChangeCapacity = 128;

// Appends sample() while the list holds fewer than 128 samples; otherwise
// adds 1 to `dropped` and takes no sample.
void recordAccessibilityChangeSample(std::vector<foundation::JsonTree::Object>& changes, std::int64_t& dropped,
                                     const std::function<foundation::JsonTree::Object()>& sample);

}  // namespace quorbelui::workbench
