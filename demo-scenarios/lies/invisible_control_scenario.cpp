#include "demo-scenarios/lies/invisible_control_scenario.hpp"

#include "demo-scenarios/lies/lie_screen.hpp"
#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"

namespace quorbelui::demo {

namespace ui = platform::ui;
using probe::quorbelProbe;

ui::View InvisibleControlScenario::body(probe::ScenarioState&) const {
  return lieScreen({
      ui::Text("Confirm")
          .font(ui::Font::headline())
          .modifier(quorbelProbe("confirm-title", Role::Kind::text, "Confirm")),
      ui::Button("Submit", [] {})
          .buttonStyle(ui::ButtonStyle::plain)
          .frame(buttonSize.width, buttonSize.height)
          .accessibilityHidden(true)
          .modifier(quorbelProbe("hidden-submit", Role::Kind::button, "Submit")),
  });
}

}  // namespace quorbelui::demo
