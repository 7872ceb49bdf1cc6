#include "demo-scenarios/lies/faded_control_scenario.hpp"

#include "demo-scenarios/lies/lie_screen.hpp"
#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"

namespace quorbelui::demo {

namespace ui = platform::ui;
using probe::quorbelProbe;

ui::View FadedControlScenario::body(probe::ScenarioState&) const {
  return lieScreen({
      ui::Text("Confirm").font(ui::Font::headline()).modifier(quorbelProbe("faded-title", Role::Kind::text, "Confirm")),
      ui::Button(ui::Text("Submit"), [] {})
          .buttonStyle(ui::ButtonStyle::plain)
          .frame(buttonSize.width, buttonSize.height)
          .background(ui::ColorView(ui::Color::blue()))
          .modifier(quorbelProbe("faded-submit", Role::Kind::button, "Submit"))
          .opacity(0),
  });
}

}  // namespace quorbelui::demo
