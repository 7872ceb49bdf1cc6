#include "demo-scenarios/scenarios/clean_settings_scenario.hpp"

#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"

namespace quorbelui::demo {

namespace ui = platform::ui;
using probe::quorbelProbe;

namespace {

ui::View plainButton(const std::string& title, const std::string& id) {
  const Size size = CleanSettingsScenario::buttonSize;
  return ui::Button(title, [] {})
      .buttonStyle(ui::ButtonStyle::plain)
      .frame(size.width, size.height)
      .modifier(quorbelProbe(id, Role::Kind::button, title));
}

}  // namespace

// The badge overlaps the card on purpose: their parent's "zstack" role keeps
// the sibling-overlap rule from comparing them. Padding and z-index sit
// outside the probes, so the probes report the framed views where the padding puts them.
ui::View CleanSettingsScenario::body(probe::ScenarioState&) const {
  return ui::VStack(
      ui::HorizontalAlignment::leading, 12,
      {
          ui::Text("General")
              .font(ui::Font::headline())
              .modifier(quorbelProbe("settings-title", Role::Kind::text, "General")),
          ui::ZStack(ui::Alignment::topLeading(),
                     {
                         ui::ColorView(ui::Color::clear()).frame(cardLayerSize.width, cardLayerSize.height),
                         ui::RoundedRectangle(8, ui::RoundedCornerStyle::continuous)
                             .fill(ui::Color::gray().opacity(0.2))
                             .frame(cardSize.width, cardSize.height)
                             .modifier(quorbelProbe("card-surface", Role::Kind::container))
                             .padding(ui::Edge::top, cardTopInset)
                             .zIndex(0),
                         ui::Text("BETA")
                             .font(ui::Font::caption())
                             .foregroundStyle(ui::Color::white())
                             .frame(pillSize.width, pillSize.height)
                             .background(ui::Capsule(ui::RoundedCornerStyle::continuous).fill(ui::Color::accentColor()))
                             .modifier(quorbelProbe("card-pill", Role::Kind::container))
                             .padding(ui::Edge::leading, pillLeadingInset)
                             .zIndex(1),
                     })
              .modifier(quorbelProbe("card-layer", Role::custom("zstack"))),
          ui::HStack(ui::VerticalAlignment::center, 12,
                     {
                         plainButton("Cancel", "cancel-button"),
                         plainButton("Save", "save-button"),
                     })
              .modifier(quorbelProbe("button-row", Role::Kind::container)),
      });
}

}  // namespace quorbelui::demo
