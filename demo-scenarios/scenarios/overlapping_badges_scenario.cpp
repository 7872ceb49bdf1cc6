#include "demo-scenarios/scenarios/overlapping_badges_scenario.hpp"

#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"

namespace quorbelui::demo {

namespace ui = platform::ui;
using probe::quorbelProbe;

namespace {

ui::View badge(const std::string& text, const ui::Color& fill, const std::string& id) {
  const Size size = OverlappingBadgesScenario::badgeSize;
  return ui::Text(text)
      .font(ui::Font::caption())
      .foregroundStyle(ui::Color::white())
      .frame(size.width, size.height)
      .background(ui::Capsule(ui::RoundedCornerStyle::continuous).fill(fill))
      .modifier(quorbelProbe(id, Role::Kind::text, text));
}

}  // namespace

ui::View OverlappingBadgesScenario::body(probe::ScenarioState&) const {
  return ui::VStack(ui::HorizontalAlignment::leading, 8,
                    {
                        ui::Text("Offers").modifier(quorbelProbe("offers-title", Role::Kind::text, "Offers")),
                        ui::HStack(ui::VerticalAlignment::center, rowSpacing,
                                   {
                                       badge("NEW", ui::Color::blue(), "badge-new"),
                                       badge("SALE", ui::Color::orange(), "badge-sale"),
                                   })
                            .modifier(quorbelProbe("badge-row", Role::Kind::container)),
                    });
}

}  // namespace quorbelui::demo
