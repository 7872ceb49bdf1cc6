#include "demo-scenarios/lies/honest_scenario.hpp"

#include "demo-scenarios/lies/lie_screen.hpp"
#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"

namespace quorbelui::demo {

namespace ui = platform::ui;
using probe::quorbelProbe;

ui::View HonestScenario::body(probe::ScenarioState&) const {
  const std::string label(labelText);
  return lieScreen({
      ui::Text(label).font(ui::Font::headline()).modifier(quorbelProbe("honest-label", Role::Kind::text, label)),
  });
}

}  // namespace quorbelui::demo
