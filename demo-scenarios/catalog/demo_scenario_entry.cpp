#include "demo-scenarios/catalog/demo_scenario_entry.hpp"

#include "demo-scenarios/catalog/witness_scenario_root.hpp"
#include "probe/clock/quorbel_clock.hpp"
#include "probe/settle/settle_policy.hpp"

namespace quorbelui::demo {

std::unique_ptr<probe::OracleHost> DemoScenarioEntry::makeHost(std::optional<Size> viewport, double deadline,
                                                               foundation::MainLoop& loop) const {
  return host(viewport.value_or(recommendedViewport), deadline, loop);
}

DemoScenarioEntry makeDemoScenarioEntry(const MakeScenario& make, Size recommendedViewport,
                                        std::vector<std::string> probeIDs, std::vector<Expectation> expectations) {
  DemoScenarioEntry entry;
  entry.name = make()->name();
  entry.recommendedViewport = recommendedViewport;
  entry.probeIDs = std::move(probeIDs);
  entry.host = [make](Size viewport, double deadline, foundation::MainLoop& loop) {
    return std::make_unique<probe::OracleHost>(make(), viewport, deadline, probe::SettlePolicy::skipAnimations,
                                               std::make_shared<probe::QuorbelClock>(), std::nullopt, loop);
  };
  entry.witnessView = [make] { return witnessScenarioRoot(make(), probe::ScenarioState::create()); };
  entry.makeRegistryEntry = [make, recommendedViewport, expectations = std::move(expectations)] {
    return probe::ScenarioEntry(recommendedViewport, expectations, make);
  };
  return entry;
}

}  // namespace quorbelui::demo
