#pragma once
// Test helpers: find accessibility elements of a projected tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/accessibility_element.hpp"

namespace quorbelui::platform::ui::testing {

inline void flatten(const AccessibilityElement& element, std::vector<const AccessibilityElement*>& out) {
  out.push_back(&element);
  for (const auto& child : element.children) flatten(child, out);
}

inline std::vector<const AccessibilityElement*> allElements(const AccessibilityElement& root) {
  std::vector<const AccessibilityElement*> out;
  flatten(root, out);
  return out;
}

// The text an element is known by: its title, else its description, else its text value.
inline std::string nameOf(const AccessibilityElement& element) {
  if (element.title) return *element.title;
  if (element.description) return *element.description;
  if (element.value) {
    if (const auto* text = std::get_if<std::string>(&*element.value)) return *text;
  }
  return {};
}

// The element of that role and name; a test failure when there is none.
inline const AccessibilityElement& element(const AccessibilityElement& root, const std::string& role,
                                           const std::string& name) {
  for (const auto* candidate : allElements(root)) {
    if (candidate->role == role && nameOf(*candidate) == name) return *candidate;
  }
  ADD_FAILURE() << "no " << role << " named " << name;
  return root;
}

inline const AccessibilityElement* withRole(const AccessibilityElement& root, const std::string& role) {
  for (const auto* candidate : allElements(root)) {
    if (candidate->role == role) return candidate;
  }
  return nullptr;
}

inline const AccessibilityElement* withId(const AccessibilityElement& root, AccessibilityId id) {
  for (const auto* candidate : allElements(root)) {
    if (candidate->id == id) return candidate;
  }
  return nullptr;
}

inline double numberOf(const AccessibilityElement& element) {
  return element.value ? std::get<double>(*element.value) : -1;
}

inline std::string textOf(const AccessibilityElement& element) {
  return element.value ? std::get<std::string>(*element.value) : std::string("<none>");
}

}  // namespace quorbelui::platform::ui::testing
