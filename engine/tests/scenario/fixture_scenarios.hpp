#pragma once
// Small probed screens that the engine, command and fixture-runner tests
// host by name: one that passes, one that fails (a control too small to
// tap), one with a declared expectation it does not meet, one with a toggle,
// one that never goes quiet, and one that draws nothing in the dark scheme.

#include <chrono>
#include <memory>
#include <string>

#include "platform/foundation/main_loop.hpp"
#include "platform/ui/ui.hpp"
#include "probe/modifiers/quorbel_probe.hpp"
#include "probe/registry/scenario_registry.hpp"

namespace quorbelui::cli::testing {

namespace ui = platform::ui;

inline ui::View probedView(const ui::View& view, const std::string& id, Role role, std::string text) {
  return view.modifier(probe::quorbelProbe(id, std::move(role), std::move(text)));
}

inline ui::View titledCard(const std::string& title) {
  return ui::VStack(ui::HorizontalAlignment::leading, 12,
                    {
                        probedView(ui::Text(title), "title", Role::Kind::text, title),
                        ui::Button("Save", [] {})
                            .buttonStyle(ui::ButtonStyle::plain)
                            .frame(96, 32)
                            .modifier(probe::quorbelProbe("save", Role::Kind::button, "Save", {},
                                                          probe::ProbeSiteAction::tap([] {}))),
                    })
      .frame(240, 120);
}

class Passing : public probe::QuorbelScenario {
 public:
  std::string name() const override { return "passing"; }
  ui::View body(probe::ScenarioState&) const override { return titledCard("Hello"); }
};

class Failing : public probe::QuorbelScenario {
 public:
  std::string name() const override { return "failing"; }
  ui::View body(probe::ScenarioState&) const override {
    return ui::VStack(ui::HorizontalAlignment::leading, 12,
                      {
                          probedView(ui::Text("Tiny"), "title", Role::Kind::text, "Tiny"),
                          probedView(ui::Button("x", [] {}).buttonStyle(ui::ButtonStyle::plain).frame(6, 6), "close",
                                     Role::Kind::button, "x"),
                      })
        .frame(240, 120);
  }
};

// Declares that its title reads "Goodbye"; it reads "Hello".
class Expecting : public probe::QuorbelScenario {
 public:
  std::string name() const override { return "expecting"; }
  ui::View body(probe::ScenarioState&) const override { return titledCard("Hello"); }
};

class Toggling : public probe::QuorbelScenario {
 public:
  std::string name() const override { return "toggling"; }
  ui::View body(probe::ScenarioState& state) const override {
    const ui::Binding<bool> on = state.boolBinding("on");
    return ui::VStack(ui::HorizontalAlignment::leading, 12,
                      {
                          ui::Toggle("Switch", on)
                              .modifier(probe::quorbelProbe("switch", Role::Kind::toggle, "Switch", {},
                                                            probe::ProbeSiteAction::boolean(on))),
                          ui::If(on.get(), probedView(ui::Text("Shown"), "detail", Role::Kind::text, "Shown")),
                      })
        .frame(240, 120);
  }
};

// Its label changes on every settle pass for as long as it is hosted: each
// evaluation of the body posts the next change, so no two passes see the
// same tree however slowly the process is scheduled.
class Restless : public probe::QuorbelScenario {
 public:
  explicit Restless(foundation::MainLoop& loop) : loop_(&loop) {}
  std::string name() const override { return "restless"; }
  ui::View body(probe::ScenarioState& state) const override {
    const ui::Binding<double> ticks = state.doubleBinding("ticks");
    loop_->post([ticks, hosted = std::weak_ptr<bool>(hosted_)] {
      if (hosted.lock()) ticks.set(ticks.get() + 1);
    });
    const std::string text = "Tick " + std::to_string(static_cast<long>(ticks.get()));
    return probedView(ui::Text(text), "ticker", Role::Kind::text, text).frame(200, 40);
  }

 private:
  foundation::MainLoop* loop_;
  std::shared_ptr<bool> hosted_ = std::make_shared<bool>(true);
};

// Draws its card in the light scheme and nothing at all in the dark one.
class DarkEmpty : public probe::QuorbelScenario {
 public:
  std::string name() const override { return "dark-empty"; }
  ui::View body(probe::ScenarioState&) const override {
    return ui::DynamicView([](ui::ViewContext& context) -> ui::View {
      if (context.environment(ui::Env::colorScheme) == ui::ColorScheme::dark) return ui::EmptyView();
      return titledCard("Hello");
    });
  }
};

inline constexpr Size kFixtureViewport{320, 240};

// In this order: names are not sorted here.
inline probe::ScenarioRegistry fixtureScenarios(foundation::MainLoop& loop) {
  return probe::ScenarioRegistry({
      probe::ScenarioEntry(kFixtureViewport, [] { return std::make_shared<Toggling>(); }),
      probe::ScenarioEntry(kFixtureViewport, [] { return std::make_shared<Passing>(); }),
      probe::ScenarioEntry(kFixtureViewport, [] { return std::make_shared<Failing>(); }),
      probe::ScenarioEntry(kFixtureViewport, {Expectation("title").text("Goodbye")},
                           [] { return std::make_shared<Expecting>(); }),
      probe::ScenarioEntry(kFixtureViewport, [&loop] { return std::make_shared<Restless>(loop); }),
      probe::ScenarioEntry(kFixtureViewport, [] { return std::make_shared<DarkEmpty>(); }),
  });
}

}  // namespace quorbelui::cli::testing
