// The acceptance run's consumer runner: "consumer-settings" lays a title
// and two buttons out cleanly; "consumer-fault" lets two buttons overlap, a
// defect the sibling-overlap rule reports.

#include "quorbelui/runner.hpp"

namespace {

namespace ui = quorbelui::platform::ui;
using quorbelui::Role;
using quorbelui::probe::quorbelProbe;

ui::View button(const std::string& title, const std::string& id) {
  return ui::Button(title, [] {})
      .buttonStyle(ui::ButtonStyle::plain)
      .frame(100, 44)
      .modifier(quorbelProbe(id, Role::Kind::button, title));
}

// A title above a row of two buttons spaced by `spacing` points.
ui::View settings(double spacing) {
  return ui::VStack(ui::HorizontalAlignment::leading, 12,
                    {
                        ui::Text("Settings").modifier(quorbelProbe("settings-title", Role::Kind::text, "Settings")),
                        ui::HStack(ui::VerticalAlignment::center, spacing,
                                   {button("Cancel", "cancel-button"), button("Save", "save-button")})
                            .modifier(quorbelProbe("button-row", Role::Kind::container)),
                    })
      .padding(16);
}

class SettingsScenario final : public quorbelui::probe::QuorbelScenario {
 public:
  std::string name() const override { return "consumer-settings"; }
  ui::View body(quorbelui::probe::ScenarioState&) const override { return settings(12); }
};

class FaultScenario final : public quorbelui::probe::QuorbelScenario {
 public:
  std::string name() const override { return "consumer-fault"; }
  ui::View body(quorbelui::probe::ScenarioState&) const override { return settings(-40); }
};

}  // namespace

int main() {
  quorbelui::cli::QuorbelUIRunner::main(quorbelui::probe::ScenarioRegistry({
      quorbelui::probe::ScenarioEntry(quorbelui::Size{320, 200},
                                      [] { return std::make_shared<const SettingsScenario>(); }),
      quorbelui::probe::ScenarioEntry(quorbelui::Size{320, 200},
                                      [] { return std::make_shared<const FaultScenario>(); }),
  }));
}
