#pragma once
// Builds a host's accessibility elements from its laid-out element tree:
// controls, texts, images, scroll areas and contained groups become elements;
// everything else passes its accessible descendants to the nearest element, in
// layout order. Hidden subtrees (hidden, accessibility-hidden, or at an
// effective opacity of 0) are left out. Only the element tree is read, never
// what views report through preferences.

#include <unordered_map>
#include <vector>

#include "platform/ui/accessibility_element.hpp"
#include "platform/ui/internal/host_core.hpp"

namespace quorbelui::platform::ui {

// What an element of the projection stands for, to act on it by id.
struct ProjectedSource {
  const Element* element = nullptr;
  bool isScrollBar = false;
  // The context menu the element shows, if any.
  const std::vector<ContextMenuItem>* menu = nullptr;
  const AccessibilityElement* projected = nullptr;
};

struct AccessibilityProjection {
  AccessibilityElement root;
  // Every element below the root, in element order (pre-order).
  std::vector<AccessibilityId> order;
  std::unordered_map<AccessibilityId, ProjectedSource> sources;

  const ProjectedSource* find(AccessibilityId id) const;
};

// The tree of the host as laid out now; the host is not updated first.
AccessibilityElement projectAccessibilityTree(const HostCore& host);
// The same tree with where each element comes from.
AccessibilityProjection projectAccessibility(const HostCore& host);

}  // namespace quorbelui::platform::ui
