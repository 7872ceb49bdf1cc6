#pragma once
// One built-in scenario in the three forms the system uses: hosted off-screen
// for judging, as a registry entry for the engine, and as a plain view for a
// real window. Catalogue scenarios and cross-validation fixtures share it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/lint/expectation.hpp"
#include "kernel/tree/geometry.hpp"
#include "platform/foundation/main_loop.hpp"
#include "platform/ui/view.hpp"
#include "probe/host/oracle_host.hpp"
#include "probe/registry/scenario_entry.hpp"

namespace quorbelui::demo {

struct DemoScenarioEntry {
  using Host =
      std::function<std::unique_ptr<probe::OracleHost>(Size viewport, double deadline, foundation::MainLoop& loop)>;
  using WitnessView = std::function<platform::ui::View()>;
  using MakeRegistryEntry = std::function<probe::ScenarioEntry()>;

  std::string name;
  Size recommendedViewport;
  // The probes the scenario shows when first hosted, container before contents.
  std::vector<std::string> probeIDs;
  Host host;
  WitnessView witnessView;
  MakeRegistryEntry makeRegistryEntry;

  // A new host at the viewport given, else at the recommended one.
  std::unique_ptr<probe::OracleHost> makeHost(std::optional<Size> viewport, double deadline,
                                              foundation::MainLoop& loop = foundation::MainLoop::main()) const;
  probe::ScenarioEntry scenarioEntry() const { return makeRegistryEntry(); }
  platform::ui::View witnessBody() const { return witnessView(); }
};

using MakeScenario = std::function<std::shared_ptr<const probe::QuorbelScenario>()>;

// The entry of the scenario that `make` makes anew for every host, registry
// entry and witness view; the registry entry declares `expectations`.
DemoScenarioEntry makeDemoScenarioEntry(const MakeScenario& make, Size recommendedViewport,
                                        std::vector<std::string> probeIDs, std::vector<Expectation> expectations = {});

// The entry of a fieldless scenario type, made anew with its default constructor.
template <typename Scenario>
DemoScenarioEntry demoScenarioEntryOf(std::vector<std::string> probeIDs, std::vector<Expectation> expectations = {}) {
  return makeDemoScenarioEntry([] { return std::make_shared<const Scenario>(); }, Scenario::recommendedViewport,
                               std::move(probeIDs), std::move(expectations));
}

}  // namespace quorbelui::demo
