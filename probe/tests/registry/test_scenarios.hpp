#pragma once
// Scenarios the host, harness and registry tests serve by name: the probed
// settings card, one that sleeps on the virtual clock, one whose body has no
// geometry, and one whose label a loop timer changes once.

#include <chrono>
#include <memory>

#include "platform/foundation/main_loop.hpp"
#include "probe/clock/quorbel_clock.hpp"
#include "probe/registry/scenario_registry.hpp"
#include "probe/tests/modifiers/probed_settings_view.hpp"

namespace quorbelui::probe::testing {

class ToggleLayout : public ProbedSettings {
 public:
  std::string name() const override { return "toggle-layout"; }
};

// On its first render, sleeps one second on the clock and then shows "Awake".
class Sleeper : public QuorbelScenario {
 public:
  std::string name() const override { return "sleeper"; }
  ui::View body(ScenarioState& state) const override {
    const ui::Binding<bool> awake = state.boolBinding("awake");
    auto started = started_;
    return ui::DynamicView([started, awake](ui::ViewContext& context) {
             const auto& clock = context.environment(quorbelClock);
             if (clock && !*started) {
               *started = true;
               clock->sleep(clock->now().advanced(std::chrono::seconds(1)), {}, [awake](QuorbelClock::SleepEnd end) {
                 if (end == QuorbelClock::SleepEnd::resumed) awake.set(true);
               });
             }
             const std::string text = awake.get() ? "Awake" : "Asleep";
             return probed(ui::Text(text), "sleeper-label", Role::Kind::text, text);
           })
        .frame(200, 40);
  }

 private:
  std::shared_ptr<bool> started_ = std::make_shared<bool>(false);
};

class NoGeometry : public QuorbelScenario {
 public:
  std::string name() const override { return "no-geometry"; }
  ui::View body(ScenarioState&) const override { return ui::EmptyView(); }
};

// On its first render, schedules a loop timer that changes its label after 0.2 s.
class Ticker : public QuorbelScenario {
 public:
  explicit Ticker(foundation::MainLoop& loop) : loop_(&loop) {}
  std::string name() const override { return "ticker"; }
  ui::View body(ScenarioState& state) const override {
    const ui::Binding<std::string> label = state.stringBinding("label", "Waiting");
    if (!*started_) {
      *started_ = true;
      loop_->scheduleTimer(std::chrono::milliseconds(200), [label] { label.set("Ticked"); });
    }
    return probed(ui::Text(label.get()), "ticker-label", Role::Kind::text, label.get()).frame(200, 40);
  }

 private:
  foundation::MainLoop* loop_;
  std::shared_ptr<bool> started_ = std::make_shared<bool>(false);
};

inline ScenarioRegistry testScenarios(foundation::MainLoop& loop) {
  return ScenarioRegistry({
      ScenarioEntry(Size{390, 844}, [] { return std::make_shared<ToggleLayout>(); }),
      ScenarioEntry(Size{390, 844}, [] { return std::make_shared<Sleeper>(); }),
      ScenarioEntry(Size{390, 844}, [] { return std::make_shared<NoGeometry>(); }),
      ScenarioEntry(Size{390, 844}, [&loop] { return std::make_shared<Ticker>(loop); }),
  });
}

}  // namespace quorbelui::probe::testing
