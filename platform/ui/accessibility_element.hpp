#pragma once
// What a hosting view exposes to assistive technology: one element per
// meaningful view, built from what is laid out and drawn, with the names and
// results of the actions a client may ask of it.
//
//   AccessibilityElement root = host.accessibilityTree();   // AXGroup, AXHostingView
//   host.performAccessibilityAction(root.children[0].id, "AXPress");

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/geometry.hpp"

namespace quorbelui::platform::ui {

// Stable while the view it stands for keeps its identity; never given to another view.
using AccessibilityId = std::uint64_t;

// Text for static texts and fields, a number for toggles, sliders and scroll bars.
using AccessibilityValue = std::variant<std::string, double>;

struct AccessibilityElement {
  AccessibilityId id = 0;
  std::string role;
  std::optional<std::string> subrole;
  std::optional<std::string> title;
  std::optional<std::string> description;
  std::optional<AccessibilityValue> value;
  std::optional<double> minValue;
  std::optional<double> maxValue;
  std::optional<std::string> identifier;
  std::string roleDescription;
  // The drawn frame in the host's points, offsets applied.
  Rect frame;
  bool enabled = true;
  bool focused = false;
  std::vector<std::string> actions;
  // Names of the attributes a client may write ("AXFocused", "AXValue").
  std::vector<std::string> settable;
  // A scroll area's scroll bar, which is also its last child.
  std::optional<AccessibilityId> verticalScrollBar;
  std::vector<AccessibilityElement> children;
};

enum class AccessibilityResult { done, invalidElement, unsupported, notSettable, disabled };

struct AccessibilityNotification {
  enum class Kind { focusChanged, valueChanged };
  Kind kind;
  // The element whose value changed, or that took focus; absent when focus left every element.
  std::optional<AccessibilityId> element;
  friend bool operator==(const AccessibilityNotification&, const AccessibilityNotification&) = default;
};

}  // namespace quorbelui::platform::ui
