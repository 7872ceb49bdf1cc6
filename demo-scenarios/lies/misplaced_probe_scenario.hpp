#pragma once
// A probe on an empty placeholder while the real button sits further right.

#include <string>
#include <string_view>

#include "kernel/tree/geometry.hpp"
#include "probe/scenario/quorbel_scenario.hpp"

namespace quorbelui::demo {

class MisplacedProbeScenario final : public probe::QuorbelScenario {
 public:
  static constexpr std::string_view scenarioName = "lie-misplaced-frame";
  static constexpr Size recommendedViewport{260, 140};
  static constexpr double displacement = 40;

  std::string name() const override { return std::string(scenarioName); }
  platform::ui::View body(probe::ScenarioState& state) const override;
};

}  // namespace quorbelui::demo
