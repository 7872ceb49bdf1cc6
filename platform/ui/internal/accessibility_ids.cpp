#include "platform/ui/internal/accessibility_ids.hpp"

namespace quorbelui::platform::ui {

AccessibilityId AccessibilityIds::retain(const std::string& identity) {
  auto [entry, added] = entries_.try_emplace(identity, Entry{next_, 0});
  if (added) next_ += 2;
  ++entry->second.elements;
  return entry->second.id;
}

void AccessibilityIds::release(const std::string& identity) {
  auto found = entries_.find(identity);
  if (found != entries_.end() && --found->second.elements <= 0) entries_.erase(found);
}

}  // namespace quorbelui::platform::ui
