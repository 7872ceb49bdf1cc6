#include "demo-scenarios/scenarios/truncating_label_scenario.hpp"

#include <optional>

#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"

namespace quorbelui::demo {

namespace ui = platform::ui;
using probe::quorbelProbe;

ui::View TruncatingLabelScenario::body(probe::ScenarioState&) const {
  const std::string heading(headingText);
  const std::string detail(detailText);
  return ui::VStack(ui::HorizontalAlignment::leading, 6,
                    {
                        ui::Text(heading).modifier(quorbelProbe("storage-title", Role::Kind::text, heading)),
                        ui::Text(detail)
                            .lineLimit(1)
                            .modifier(quorbelProbe("storage-detail", Role::Kind::text, detail))
                            .frame(detailWidth, std::nullopt, ui::Alignment::leading()),
                    });
}

}  // namespace quorbelui::demo
