#pragma once
// A button laid out, and so probed, at opacity 0.

#include <string>
#include <string_view>

#include "kernel/tree/geometry.hpp"
#include "probe/scenario/quorbel_scenario.hpp"

namespace quorbelui::demo {

class FadedControlScenario final : public probe::QuorbelScenario {
 public:
  static constexpr std::string_view scenarioName = "lie-opacity-zero";
  static constexpr Size recommendedViewport{260, 140};
  static constexpr Size buttonSize{120, 44};

  std::string name() const override { return std::string(scenarioName); }
  platform::ui::View body(probe::ScenarioState& state) const override;
};

}  // namespace quorbelui::demo
