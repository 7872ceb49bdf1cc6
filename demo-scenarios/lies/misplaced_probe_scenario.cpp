#include "demo-scenarios/lies/misplaced_probe_scenario.hpp"

#include "demo-scenarios/lies/lie_screen.hpp"
#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"

namespace quorbelui::demo {

namespace ui = platform::ui;
using probe::quorbelProbe;

ui::View MisplacedProbeScenario::body(probe::ScenarioState&) const {
  // The probe sits on a hidden placeholder; the real, unprobed button is drawn displaced over it.
  return lieScreen({
      ui::Text("Settings")
          .font(ui::Font::headline())
          .modifier(quorbelProbe("settings-title", Role::Kind::text, "Settings")),
      ui::Text("Save")
          .hidden()
          .modifier(quorbelProbe("settings-save", Role::Kind::button, "Save"))
          .overlay(ui::Button(ui::Text("Save"), [] {}).buttonStyle(ui::ButtonStyle::plain).offset(displacement, 0),
                   ui::Alignment::leading()),
  });
}

}  // namespace quorbelui::demo
