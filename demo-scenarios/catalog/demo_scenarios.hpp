#pragma once
// The built-in demonstration catalogue: six scenarios, four with one layout
// defect each, one whose toggle replaces part of the screen and one that
// passes every standard rule. Served when no project runner takes over.

#include <optional>
#include <string>
#include <vector>

#include "demo-scenarios/catalog/demo_scenario_entry.hpp"
#include "probe/registry/scenario_registry.hpp"

namespace quorbelui::demo {

struct DemoScenarios {
  static constexpr int count = 6;

  // The six entries in catalogue order, made anew on every call.
  static std::vector<DemoScenarioEntry> all();
  // The entry of exactly that name (case-sensitive), if any.
  static std::optional<DemoScenarioEntry> entry(const std::string& named);
  // The registry entries of `all`, in catalogue order.
  static probe::ScenarioRegistry registry();
};

}  // namespace quorbelui::demo
