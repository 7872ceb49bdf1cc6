#pragma once
// A total whose probe claims a text the view never renders.

#include <string>
#include <string_view>

#include "kernel/tree/geometry.hpp"
#include "probe/scenario/quorbel_scenario.hpp"

namespace quorbelui::demo {

class MisreportedTextScenario final : public probe::QuorbelScenario {
 public:
  static constexpr std::string_view scenarioName = "lie-misreported-text";
  static constexpr Size recommendedViewport{260, 120};
  static constexpr std::string_view renderedText = "$49.99";
  static constexpr std::string_view claimedText = "$9.99";

  std::string name() const override { return std::string(scenarioName); }
  platform::ui::View body(probe::ScenarioState& state) const override;
};

}  // namespace quorbelui::demo
