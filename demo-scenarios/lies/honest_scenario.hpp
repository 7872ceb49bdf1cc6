#pragma once
// A label whose probe tells the truth: the control that must draw no finding.

#include <string>
#include <string_view>

#include "kernel/tree/geometry.hpp"
#include "probe/scenario/quorbel_scenario.hpp"

namespace quorbelui::demo {

class HonestScenario final : public probe::QuorbelScenario {
 public:
  static constexpr std::string_view scenarioName = "lie-control-honest";
  static constexpr Size recommendedViewport{260, 120};
  static constexpr std::string_view labelText = "All set";

  std::string name() const override { return std::string(scenarioName); }
  platform::ui::View body(probe::ScenarioState& state) const override;
};

}  // namespace quorbelui::demo
