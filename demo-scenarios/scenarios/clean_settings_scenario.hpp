#pragma once
// A settings card that passes every standard rule in the macOS context: a badge layered over its card and two buttons
// big enough for a pointer, not for touch.

#include <string>
#include <string_view>

#include "kernel/tree/geometry.hpp"
#include "probe/scenario/quorbel_scenario.hpp"

namespace quorbelui::demo {

class CleanSettingsScenario final : public probe::QuorbelScenario {
 public:
  static constexpr std::string_view scenarioName = "demo-clean-settings";
  static constexpr Size recommendedViewport{360, 260};
  static constexpr Size cardLayerSize{240, 80};
  static constexpr Size cardSize{220, 64};
  static constexpr Size pillSize{60, 24};
  static constexpr double pillLeadingInset = 180;
  static constexpr double cardTopInset = 8;
  static constexpr Size buttonSize{96, 32};

  std::string name() const override { return std::string(scenarioName); }
  platform::ui::View body(probe::ScenarioState& state) const override;
};

}  // namespace quorbelui::demo
