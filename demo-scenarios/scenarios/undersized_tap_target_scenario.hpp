#pragma once
// A dismiss button of 6 x 6 points, below the minimum tap target of every context.

#include <string>
#include <string_view>

#include "kernel/tree/geometry.hpp"
#include "probe/scenario/quorbel_scenario.hpp"

namespace quorbelui::demo {

class UndersizedTapTargetScenario final : public probe::QuorbelScenario {
 public:
  static constexpr std::string_view scenarioName = "demo-undersized-tap-target";
  static constexpr Size recommendedViewport{200, 120};
  static constexpr Size buttonSize{6, 6};

  std::string name() const override { return std::string(scenarioName); }
  platform::ui::View body(probe::ScenarioState& state) const override;
};

}  // namespace quorbelui::demo
