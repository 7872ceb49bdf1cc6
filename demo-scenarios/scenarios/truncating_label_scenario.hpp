#pragma once
// A one-line detail held to a frame narrower than its text, which the truncation rule reports.

#include <string>
#include <string_view>

#include "kernel/tree/geometry.hpp"
#include "probe/scenario/quorbel_scenario.hpp"

namespace quorbelui::demo {

class TruncatingLabelScenario final : public probe::QuorbelScenario {
 public:
  static constexpr std::string_view scenarioName = "demo-truncating-label";
  static constexpr Size recommendedViewport{240, 96};
  static constexpr double detailWidth = 120;
  static constexpr std::string_view headingText = "Storage";
  static constexpr std::string_view detailText = "Quarterly revenue reconciliation summary";

  std::string name() const override { return std::string(scenarioName); }
  platform::ui::View body(probe::ScenarioState& state) const override;
};

}  // namespace quorbelui::demo
