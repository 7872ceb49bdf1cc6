#pragma once
// A button moved wholly past the trailing edge of the viewport, which the offscreen rule reports.

#include <string>
#include <string_view>

#include "kernel/tree/geometry.hpp"
#include "probe/scenario/quorbel_scenario.hpp"

namespace quorbelui::demo {

class OffscreenButtonScenario final : public probe::QuorbelScenario {
 public:
  static constexpr std::string_view scenarioName = "demo-offscreen-button";
  static constexpr Size recommendedViewport{320, 200};
  static constexpr Size buttonSize{88, 32};
  static constexpr double buttonOffset = 420;

  std::string name() const override { return std::string(scenarioName); }
  platform::ui::View body(probe::ScenarioState& state) const override;
};

}  // namespace quorbelui::demo
