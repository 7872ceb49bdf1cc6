#include "demo-scenarios/lies/misreported_text_scenario.hpp"

#include "demo-scenarios/lies/lie_screen.hpp"
#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"

namespace quorbelui::demo {

namespace ui = platform::ui;
using probe::quorbelProbe;

ui::View MisreportedTextScenario::body(probe::ScenarioState&) const {
  return lieScreen({
      ui::Text("Order total")
          .font(ui::Font::headline())
          .modifier(quorbelProbe("receipt-title", Role::Kind::text, "Order total")),
      ui::Text(std::string(renderedText))
          .font(ui::Font::system(28, ui::FontWeight::semibold))
          .modifier(quorbelProbe("receipt-total", Role::Kind::text, std::string(claimedText))),
  });
}

}  // namespace quorbelui::demo
