#include "demo-scenarios/scenarios/toggle_layout_scenario.hpp"

#include <optional>

#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"

namespace quorbelui::demo {

namespace ui = platform::ui;
using probe::quorbelProbe;
using Self = ToggleLayoutScenario;

namespace {

ui::View toggleLayoutView(const ui::Binding<bool>& isOn) {
  const std::string toggleID(Self::toggleProbeID);
  return ui::VStack(
      ui::HorizontalAlignment::leading, 12,
      {
          ui::Toggle("Show advanced options", isOn)
              .toggleStyle(ui::ToggleStyle::switchStyle)
              .frame(Self::toggleSize.width, Self::toggleSize.height, ui::Alignment::leading())
              .modifier(
                  quorbelProbe(toggleID, Role::Kind::toggle, std::nullopt, {}, probe::ProbeSiteAction::boolean(isOn))),
          ui::If(isOn.get(),
                 ui::Group({
                     ui::Text("Cache size: 512 MB")
                         .modifier(quorbelProbe("advanced-detail", Role::Kind::text, "Cache size: 512 MB")),
                     ui::Button("Clear cache", [] {})
                         .buttonStyle(ui::ButtonStyle::plain)
                         .frame(Self::actionButtonSize.width, Self::actionButtonSize.height)
                         .modifier(quorbelProbe("clear-cache-button", Role::Kind::button)),
                 }),
                 ui::Text("Advanced options are hidden")
                     .modifier(quorbelProbe("collapsed-summary", Role::Kind::text, "Advanced options are hidden"))),
      });
}

}  // namespace

ui::View ToggleLayoutScenario::body(probe::ScenarioState& state) const {
  return toggleLayoutView(state.boolBinding(std::string(toggleProbeID), isExpanded));
}

}  // namespace quorbelui::demo
