#pragma once
// What a device's screen shows, as a view of the declarative toolkit: the
// foreground application (Settings, Browser) or the home screen of app
// names, in the device's appearance, its text scaled by the content size.
// The same view serves the framebuffer (one layout point per device point)
// and the Simulator window (the window's scale), so both show one layout.

#include <functional>
#include <optional>
#include <string_view>

#include "simulator/tests/programs/sim_standin/device_record.hpp"
#include "platform/ui/ui.hpp"

namespace quorbelui::sim_standin {

namespace ui = quorbelui::platform::ui;

// What taps on the screen do; each takes effect in the device state.
struct ScreenActions {
  std::function<void(std::string_view bundleID)> launch;
  std::function<void(bool dark)> setDarkMode;
  std::function<void()> signIn;
};

// The factor text is drawn at for a content size name: 1 up to "large", 2
// at the largest accessibility size; 1 for a name it does not know.
double contentSizeTextScale(std::string_view contentSize);

ui::ColorScheme colorScheme(const DeviceRecord& device);

// The screen at `unit` layout points a device point: a view of exactly the
// device's point size times `unit`, scrolled content inside one scroll view.
ui::View deviceScreen(const DeviceRecord& device, double unit, const ScreenActions& actions);

// The screen's scroll bar in a laid-out tree of it, and how far it is scrolled (0 to 1).
std::optional<ui::AccessibilityId> scrollBar(const ui::AccessibilityElement& root);
double scrollFraction(const ui::AccessibilityElement& root);

}  // namespace quorbelui::sim_standin
