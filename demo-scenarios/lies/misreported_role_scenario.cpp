#include "demo-scenarios/lies/misreported_role_scenario.hpp"

#include "demo-scenarios/lies/lie_screen.hpp"
#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"

namespace quorbelui::demo {

namespace ui = platform::ui;
using probe::quorbelProbe;

ui::View MisreportedRoleScenario::body(probe::ScenarioState&) const {
  return lieScreen({
      ui::Text("Checkout")
          .font(ui::Font::headline())
          .modifier(quorbelProbe("checkout-title", Role::Kind::text, "Checkout")),
      ui::Button("Pay now", [] {})
          .buttonStyle(ui::ButtonStyle::plain)
          .frame(buttonSize.width, buttonSize.height)
          .modifier(quorbelProbe("checkout-action", Role::Kind::text, "Pay now")),
  });
}

}  // namespace quorbelui::demo
