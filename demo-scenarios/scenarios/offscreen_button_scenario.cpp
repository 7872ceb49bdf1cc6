#include "demo-scenarios/scenarios/offscreen_button_scenario.hpp"

#include <optional>

#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"

namespace quorbelui::demo {

namespace ui = platform::ui;
using probe::quorbelProbe;

ui::View OffscreenButtonScenario::body(probe::ScenarioState&) const {
  return ui::ZStack(ui::Alignment::topLeading(),
                    {
                        // Gives the stack the viewport's size, so its origin is the viewport's.
                        ui::ColorView(ui::Color::clear()).frame(recommendedViewport.width, recommendedViewport.height),
                        ui::Text("Filters").modifier(quorbelProbe("filters-title", Role::Kind::text, "Filters")),
                        ui::Button("Apply", [] {})
                            .buttonStyle(ui::ButtonStyle::plain)
                            .frame(buttonSize.width, buttonSize.height)
                            .modifier(quorbelProbe("apply-button", Role::Kind::button, std::nullopt, {},
                                                   probe::ProbeSiteAction::tap([] {})))
                            .offset(buttonOffset, 40),
                    });
}

}  // namespace quorbelui::demo
