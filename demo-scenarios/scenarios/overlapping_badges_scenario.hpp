#pragma once
// Two badges in a row with negative spacing, so the sibling-overlap rule reports the pair.

#include <string>
#include <string_view>

#include "kernel/tree/geometry.hpp"
#include "probe/scenario/quorbel_scenario.hpp"

namespace quorbelui::demo {

class OverlappingBadgesScenario final : public probe::QuorbelScenario {
 public:
  static constexpr std::string_view scenarioName = "demo-overlapping-badges";
  static constexpr Size recommendedViewport{240, 96};
  static constexpr Size badgeSize{60, 24};
  static constexpr double rowSpacing = -20;

  std::string name() const override { return std::string(scenarioName); }
  platform::ui::View body(probe::ScenarioState& state) const override;
};

}  // namespace quorbelui::demo
