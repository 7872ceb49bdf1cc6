#pragma once
// The accessibility ids of a host, one per view identity. An identity keeps its
// id while any element has it, so re-evaluation and relayout keep ids; once its
// last element goes, the id is retired and never handed out again. Ids go in
// steps of two: a scroll view's scroll bar takes the id after its own.

#include <string>
#include <unordered_map>

#include "platform/ui/accessibility_element.hpp"

namespace quorbelui::platform::ui {

class AccessibilityIds {
 public:
  // The element standing for the host itself.
  static constexpr AccessibilityId hostId = 1;
  static AccessibilityId scrollBarOf(AccessibilityId scrollArea) { return scrollArea + 1; }

  AccessibilityId retain(const std::string& identity);
  void release(const std::string& identity);

 private:
  struct Entry {
    AccessibilityId id;
    int elements;
  };
  std::unordered_map<std::string, Entry> entries_;
  AccessibilityId next_ = hostId + 1;
};

}  // namespace quorbelui::platform::ui
