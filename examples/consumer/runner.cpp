// The project's runner program: one probed scenario, served through the
// whole command tree (`quorbelui list`, `verify`, `render`, `daemon`, `mcp`).

#include "quorbelui/runner.hpp"

namespace {

namespace ui = quorbelui::platform::ui;
using quorbelui::Role;
using quorbelui::probe::quorbelProbe;

class GreetingScenario final : public quorbelui::probe::QuorbelScenario {
 public:
  std::string name() const override { return "consumer-greeting"; }
  ui::View body(quorbelui::probe::ScenarioState&) const override {
    return ui::VStack(ui::HorizontalAlignment::leading, 12,
                      {
                          ui::Text("Welcome back").modifier(quorbelProbe("greeting-title", Role::Kind::text, "Welcome back")),
                          ui::Button("Continue", [] {})
                              .frame(120, 44)
                              .modifier(quorbelProbe("continue-button", Role::Kind::button, "Continue")),
                      })
        .padding(16);
  }
};

}  // namespace

int main() {
  quorbelui::cli::QuorbelUIRunner::main(quorbelui::probe::ScenarioRegistry({
      quorbelui::probe::ScenarioEntry(quorbelui::Size{320, 200},
                                      [] { return std::make_shared<const GreetingScenario>(); }),
  }));
}
