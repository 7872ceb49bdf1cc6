#pragma once
// The settings card of the toolkit's demonstration catalogue with probes on
// its parts, and a toggle "advanced-toggle" that shows two more rows.

#include <memory>
#include <string>

#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"
#include "probe/modifiers/quorbel_root.hpp"
#include "probe/scenario/quorbel_scenario.hpp"

namespace quorbelui::probe::testing {

namespace ui = platform::ui;

inline ui::View probed(const ui::View& view, const std::string& id, Role role,
                       std::optional<std::string> text = std::nullopt) {
  return view.modifier(quorbelProbe(id, std::move(role), std::move(text)));
}

class ProbedSettings : public QuorbelScenario {
 public:
  std::string name() const override { return "probed-settings"; }

  ui::View body(ScenarioState& state) const override {
    const ui::Binding<bool> advanced = state.boolBinding("advanced");
    return ui::VStack(
        ui::HorizontalAlignment::leading, 12,
        {
            probed(ui::Text("General").font(ui::Font::headline()), "settings-title", Role::Kind::text, "General"),
            probed(
                ui::ZStack(
                    ui::Alignment::topLeading(),
                    {
                        ui::ColorView(ui::Color::clear()).frame(240, 80),
                        ui::RoundedRectangle(8, ui::RoundedCornerStyle::continuous)
                            .fill(ui::Color::gray().opacity(0.2))
                            .frame(220, 64)
                            .padding(ui::Edge::top, 8)
                            .zIndex(0),
                        probed(ui::Text("BETA").font(ui::Font::caption()).foregroundStyle(ui::Color::white()),
                               "beta-badge", Role::Kind::text, "BETA")
                            .frame(60, 24)
                            .background(ui::Capsule(ui::RoundedCornerStyle::continuous).fill(ui::Color::accentColor()))
                            .padding(ui::Edge::leading, 180)
                            .zIndex(1),
                    }),
                "card-layer", Role::Kind::container),
            probed(ui::HStack(ui::VerticalAlignment::center, 12,
                              {
                                  probed(ui::Button("Cancel", [] {}).buttonStyle(ui::ButtonStyle::plain).frame(96, 32),
                                         "cancel-button", Role::Kind::button, "Cancel"),
                                  probed(ui::Button("Save", [] {}).buttonStyle(ui::ButtonStyle::plain).frame(96, 32),
                                         "save-button", Role::Kind::button, "Save"),
                              }),
                   "button-row", Role::Kind::container),
            ui::Toggle("Advanced", advanced)
                .modifier(quorbelProbe("advanced-toggle", Role::Kind::toggle, "Advanced", {},
                                       ProbeSiteAction::boolean(advanced))),
            ui::If(advanced.get(),
                   ui::Group({
                       probed(ui::Text("Sync every hour"), "sync-row", Role::Kind::text, "Sync every hour"),
                       probed(ui::Text("Keep logs for 30 days"), "retention-row", Role::Kind::text,
                              "Keep logs for 30 days"),
                   })),
        });
  }
};

// A scenario's view as a host shows it: built again whenever the state announces a change.
inline ui::View hosted(const QuorbelScenario& scenario, const std::shared_ptr<ScenarioState>& state, ui::Size size,
                       const ui::ViewModifier& root) {
  return ui::DynamicView([&scenario, state](ui::ViewContext& context) {
           context.observe(*state);
           return scenario.body(*state);
         })
      .frame(size.width, size.height)
      .modifier(root)
      .environment(quorbelScenarioState, state);
}

}  // namespace quorbelui::probe::testing
