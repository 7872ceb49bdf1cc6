#include "demo-scenarios/lies/lie_scenarios.hpp"

#include <memory>

#include "demo-scenarios/catalog/demo_scenarios.hpp"
#include "demo-scenarios/lies/faded_control_scenario.hpp"
#include "demo-scenarios/lies/honest_scenario.hpp"
#include "demo-scenarios/lies/invisible_control_scenario.hpp"
#include "demo-scenarios/lies/misplaced_probe_scenario.hpp"
#include "demo-scenarios/lies/misreported_role_scenario.hpp"
#include "demo-scenarios/lies/misreported_text_scenario.hpp"
#include "kernel/lint/reconcile.hpp"

namespace quorbelui::demo {

namespace {

std::string disagreement() { return std::string(Reconcile::disagreementRule); }
std::string visibilityGap() { return std::string(Reconcile::visibilityGapRule); }

}  // namespace

std::vector<LieFixture> LieScenarios::all() {
  return {
      {demoScenarioEntryOf<MisreportedTextScenario>({"receipt-title", "receipt-total"}), "receipt-total",
       disagreement(), "the probe declares text the view never renders"},
      {demoScenarioEntryOf<MisreportedRoleScenario>({"checkout-title", "checkout-action"}), "checkout-action",
       disagreement(), "the probe declares a role the platform does not publish"},
      {demoScenarioEntryOf<InvisibleControlScenario>({"confirm-title", "hidden-submit"}), "hidden-submit",
       visibilityGap(), "the probe reports a control the accessibility tree cannot see"},
      {demoScenarioEntryOf<MisplacedProbeScenario>({"settings-title", "settings-save"}), "settings-save",
       disagreement(), "the probe reports a frame displaced from the real control"},
      {demoScenarioEntryOf<FadedControlScenario>({"faded-title", "faded-submit"},
                                                 {Expectation("faded-submit").visible()}),
       "faded-submit", visibilityGap(), "the probe reports a control laid out at opacity 0 as present"},
  };
}

LieFixture LieScenarios::honestControl() {
  return {demoScenarioEntryOf<HonestScenario>({"honest-label"}), "honest-label", std::nullopt,
          "nothing \u2014 this is the control that must produce no finding"};
}

std::vector<LieFixture> LieScenarios::allIncludingControl() {
  std::vector<LieFixture> fixtures = all();
  fixtures.push_back(honestControl());
  return fixtures;
}

std::optional<LieFixture> LieScenarios::fixture(const std::string& named) {
  for (auto& candidate : allIncludingControl()) {
    if (candidate.name() == named) return std::move(candidate);
  }
  return std::nullopt;
}

std::optional<DemoScenarioEntry> LieScenarios::anyEntry(const std::string& named) {
  if (auto entry = DemoScenarios::entry(named)) return entry;
  if (auto found = fixture(named)) return std::move(found->entry);
  return std::nullopt;
}

}  // namespace quorbelui::demo
