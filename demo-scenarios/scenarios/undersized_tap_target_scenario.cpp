#include "demo-scenarios/scenarios/undersized_tap_target_scenario.hpp"

#include <optional>

#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"

namespace quorbelui::demo {

namespace ui = platform::ui;
using probe::quorbelProbe;

ui::View UndersizedTapTargetScenario::body(probe::ScenarioState&) const {
  return ui::VStack(
      ui::HorizontalAlignment::center, 8,
      {
          ui::Text("Notifications").modifier(quorbelProbe("notifications-title", Role::Kind::text, "Notifications")),
          ui::Button(ui::Image::systemName("xmark").imageScale(ui::ImageScale::small), [] {})
              .buttonStyle(ui::ButtonStyle::plain)
              .frame(buttonSize.width, buttonSize.height)
              .modifier(quorbelProbe("dismiss-button", Role::Kind::button, std::nullopt, {},
                                     probe::ProbeSiteAction::tap([] {}))),
      });
}

}  // namespace quorbelui::demo
