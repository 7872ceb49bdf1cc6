#pragma once
// A scenario whose probe tells a lie, with the finding cross-validation must
// report for it: the rule on the lying probe, or none for the honest control.

#include <memory>
#include <optional>
#include <string>

#include "demo-scenarios/catalog/demo_scenario_entry.hpp"

namespace quorbelui::demo {

struct LieFixture {
  static constexpr double hostDeadline = 3;

  DemoScenarioEntry entry;
  std::string probeID;
  std::optional<std::string> expectedRule;
  std::string lie;

  const std::string& name() const { return entry.name; }
  Size viewport() const { return entry.recommendedViewport; }
  // A host at the recommended viewport with a deadline of 3 seconds.
  std::unique_ptr<probe::OracleHost> makeHost(foundation::MainLoop& loop = foundation::MainLoop::main()) const {
    return entry.makeHost(std::nullopt, hostDeadline, loop);
  }
};

}  // namespace quorbelui::demo
