#pragma once
// What an element tells the accessibility projection and the input router
// beyond its geometry: the control it is and the live value and setters of
// that control, and the accessibility and interaction modifiers on it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/context_menu.hpp"

namespace quorbelui::platform::ui {

enum class ControlKind { none, button, toggle, slider, textField, secureField, scrollView };

struct AccessibilityTraits {
  ControlKind control = ControlKind::none;

  // Modifiers, handed down to the elements the projection makes inside.
  std::optional<std::string> label;
  std::optional<std::string> identifier;
  bool containsChildren = false;
  std::function<void(bool)> onHover;
  std::vector<ContextMenuItem> contextMenu;

  // Toggles: the state shown.
  bool isOn = false;
  bool switchStyle = false;
  // Sliders: the value shown and its range; scroll views: the offset asked for.
  double value = 0;
  double minimum = 0;
  double maximum = 1;
  std::function<void(double)> setValue;
  // Text and secure fields. A secure field's text is read only to edit it.
  std::string placeholder;
  std::function<std::string()> text;
  std::function<void(std::string)> setText;
};

}  // namespace quorbelui::platform::ui
